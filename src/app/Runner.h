#pragma once
// The two ways to run the game: in a window, or headless as fast as the processor allows.
#include <functional>

#include "app/GameSession.h"
#include "app/Options.h"

#include <string>
#include <vector>

namespace qm {
class SdlWindow;
}

namespace Runner {

// A --script naming something that is not a readable file: false with one sentence in *err.
bool CheckScript(const Options& opts, std::string* err);

// Reads a recording's header at the top of the script and takes its options (see
// Options::ApplyReplayHeader); from standard input the line is consumed. Also refuses a --record that
// would write over the script.
bool ReadScriptHeader(const std::vector<std::string>& args, Options& opts, std::string* err);

// An environment variable set for as long as this lives, then put back as it was, or unset again
// when it was not set.
class EnvFor {
public:
    EnvFor(const char* name, const char* value);
    ~EnvFor();
    EnvFor(const EnvFor&) = delete;
    EnvFor& operator=(const EnvFor&) = delete;

private:
    std::string name_, old_;
    bool had_ = false;
};

// Exit codes: 0 done, 1 a script line could not be carried out, 2 start-up failed.
int RunHeadless(const Options& opts, const GameSession::Config& config);
int RunWindowed(const Options& opts, const GameSession::Config& config);

// The windowed game's free-running frames until the world asks to quit. `frame` runs one frame of
// dt seconds (events, step, drawing) and says whether it was calm: nothing came due in it and the
// picture stayed the same. While things move, frames follow the world's frame rate; after a calm
// frame with nothing due for a while the loop sleeps until input or the next due timer or tween,
// draws nothing meanwhile, and hands the time slept to `rest` at once.
void RunFrames(qm::SdlWindow& window, qm::World& world, const std::function<bool(float dt)>& frame,
               const std::function<void(double seconds)>& rest);

}  // namespace Runner
