#pragma once
// Runs the whole game in process, 1/60 s per frame, on a fresh data folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"

class Harness {
public:
    // A state a test waits for, named so that a wait that never ends says what it waited for.
    struct State {
        std::string name;
        std::function<bool()> holds;
    };
    struct Setup {
        uint64_t seed = 7;
        std::string language = "English";
        int screenW = 1080, screenH = 1920;
        std::string dataDir;  // empty: a new temporary folder
        // The sign-in calendar opens by itself on a day not yet claimed; unless a test asks for
        // that, the harness counts today as claimed so the calendar stays shut.
        bool signedInToday = true;
        // Last word on the session's settings (ad fill and timings, the configuration host...).
        std::function<void(GameSession::Config&)> configure;
    };
    Harness() : Harness(Setup{}) {}
    explicit Harness(const Setup& s);
    ~Harness();

    GameSession& session() { return *session_; }
    qm::World& world() { return session_->world(); }
    const std::string& dataDir() const { return dir_; }
    // Frames of game time.
    void Run(double seconds);
    void Frame() { session_->Step(1.0f / 60.0f); }
    // Frames until `done` holds (checked before each frame), at most `timeout` seconds of game time;
    // true when it came to hold. Tests wait for a state this way rather than for a sum of durations.
    bool RunUntil(const std::function<bool()>& done, double timeout = 30.0);
    // The same for a named state: a failure naming the state when it has not come to hold within
    // `timeout`, as in ASSERT_TRUE(h.RunUntil(GuestAtCounter())).
    [[nodiscard]] ::testing::AssertionResult RunUntil(const State& state, double timeout = 30.0);
    // Through the loading screen into the game scene.
    void Boot();
    // A script line, failing the test when it cannot be carried out.
    void Do(const std::string& line);
    // A script line that may not be possible now (a control hidden or covered): false when it was not
    // carried out, without failing the test.
    bool Try(const std::string& line);
    std::string Dump() { return driver_->Dump(); }
    // Ends this session (committing the store) and starts a new one on the same folder.
    void Restart();
    // Stops this session as a kill between frames would: the next one starts on what the last
    // frame's commit left on disk (a copy of the folder as it was then), and nothing the game would
    // write on its way out reaches it.
    void Kill();
    // The game's error lines fail the test unless it declares them: an error line containing `part`
    // is expected from now on (any number of times).
    void ExpectErrorLine(const std::string& part) { expectedErrors_.push_back(part); }
    // Error lines logged so far, expected or not.
    const std::vector<std::string>& errorLines() const { return errors_; }

private:
    void Start();
    Setup setup_;
    std::string dir_;
    bool ownDir_ = false;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<ScriptDriver> driver_;
    std::ostringstream* sink_ = nullptr;
    std::vector<std::string> errors_, expectedErrors_;
};
