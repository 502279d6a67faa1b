#pragma once
// The services the game reaches through the engine: one set per running game, chosen by the runner.
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "platform/Clock.h"
#include "platform/Haptics.h"
#include "platform/LocalizationPackage.h"
#include "platform/Random.h"
#include "platform/SaveFile.h"
#include "platform/Sprite.h"

namespace qm {

class World;
class KeyValueStore;
class AudioDevice;
namespace ads {
struct AdSettings;
namespace admob {
class Client;
}
namespace pangle {
class Client;
}
}  // namespace ads

struct Engine {
    World* world = nullptr;
    KeyValueStore* store = nullptr;
    AudioDevice* audio = nullptr;
    Haptics* haptics = nullptr;
    Random random;
    Clock clock;
    LocalizationPackage localization;
    SpriteLibrary sprites;                   // every picture this running game knows, by name
    std::string deviceLanguage = "English";  // English name of the device language
    std::string dataDir;                     // persistent data directory
    SaveFile recordFile;                     // the save file the game writes whole (set at start-up)
    bool backButtonLeaves = false;
    // The two ad networks' clients and the ad settings; null where a run has no ads.
    ads::admob::Client* admob = nullptr;
    ads::pangle::Client* pangle = nullptr;
    const ads::AdSettings* adSettings = nullptr;
    // Diagnostics written once per running game, by key (a guard's call site).
    std::set<std::string> loggedOnce;
    // A journal the game keeps for this running game: lines with the frame each was written in (the
    // game decides what goes in and how long it stays).
    struct JournalLine {
        uint64_t frame = 0;
        std::string text;
    };
    std::deque<JournalLine> journal;
    uint64_t journalFrame = 0;  // frames ended since the start

    static Engine& Get();
    // Tests and runners install a fresh set; the previous one is restored by the guard's destruction.
    class Scope {
    public:
        Scope();
        ~Scope();
        Engine& engine() { return *current_; }

    private:
        std::unique_ptr<Engine> current_;
        Engine* previous_;
    };
};

}  // namespace qm
