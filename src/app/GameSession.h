#pragma once
// One running game: the engine services, the world with its two scenes, and the frame loop step that
// commits the store at the end of every frame.
#include <memory>
#include <string>

#include "app/Books.h"
#include "app/Options.h"
#include "app/Recorder.h"
#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/ads/AdSettings.h"

namespace qm {
class KeyValueStore;
class AudioDevice;
namespace ads {
class SimAdNetwork;
}
}  // namespace qm

class GameSession {
public:
    struct Config {
        std::string dataDir;         // resolved persistent data directory
        std::string createdDataDir;  // topmost folder made for it at start-up, if any
        bool memoryStore = false;    // tests: nothing reaches the disk
        uint64_t seed = 1;
        std::string deviceLanguage = "English";
        std::optional<qm::LocalTime> now;
        int screenW = 1080, screenH = 1920;
        bool realAudio = false;   // SDL_mixer instead of the silent device
        qm::ads::AdSettings ads;  // ad ids, configuration host, simulated fill and timings
        std::string recordPath;   // write every input and frame as a script here (--record)
        std::string textsFile;    // the game's texts; empty: texts.tsv beside the assets
                                  // Audit the books at the end of every frame; a fault is logged as an error line.
#ifdef QUILL_CHECK_BOOKS
        bool checkBooks = true;
#else
        bool checkBooks = false;
#endif
    };

    // Resolves the data directory, opens the store, builds the scenes and loads the loading scene.
    // On failure *err is one sentence naming the folder and the cause, and the files and folders
    // this start made are gone again.
    static std::unique_ptr<GameSession> Create(const Config& config, std::string* err);
    // Config from command-line options (data dir resolved, seed from the system when not given).
    static bool ConfigFromOptions(const Options& o, Config& out, std::string* err);
    // The options a replay of this configuration starts from, as a recording's header holds them.
    static std::string ReplayOptions(const Config& c);
    ~GameSession();

    void Step(float dt);
    // One frame without the commit at its end (Step is Advance, then Commit): tools that look at
    // what a commit is about to write.
    void Advance(float dt);
    // Lets seconds of real time pass without a frame while nothing moves: the world's clocks and the
    // sounds' clocks move on as frames would have moved them.
    void Rest(double seconds);
    // Commits the store (also called on going to the background); the store keeps its files and the
    // stock file in place.
    void Commit();
    qm::World& world() { return *world_; }
    qm::Engine& engine() { return scope_.engine(); }
    qm::KeyValueStore& store() { return *store_; }
    qm::AudioDevice& audio() { return *audio_; }
    const std::string& dataDir() const { return dataDir_; }
    // The simulated ad networks behind both ad clients.
    qm::ads::SimAdNetwork& ads() { return *ads_; }
    const qm::ads::AdSettings& adSettings() const { return adSettings_; }
    // The first fault the books showed at the end of a frame (with checkBooks), or empty.
    const std::string& booksFault() const { return booksFault_; }

private:
    GameSession() = default;
    // Hands the stock file to the store's watch, with the way to write it again.
    void WatchStock();
    qm::Engine::Scope scope_;
    std::string dataDir_;
    std::unique_ptr<qm::KeyValueStore> store_;
    std::unique_ptr<qm::AudioDevice> audio_;
    std::unique_ptr<qm::Haptics> haptics_;
    std::unique_ptr<qm::World> world_;
    qm::ads::AdSettings adSettings_;
    std::unique_ptr<qm::ads::SimAdNetwork> ads_;  // goes after the world: the adapters hold its ads
    std::unique_ptr<Books> books_;
    std::unique_ptr<Recorder> recorder_;
    std::string booksFault_;
    bool stockLoaded_ = false;  // the game scene has loaded the stock record
};
