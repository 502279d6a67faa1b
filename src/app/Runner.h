#pragma once
// The two ways to run the game: in a window, or headless as fast as the processor allows.
#include "app/GameSession.h"
#include "app/Options.h"

#include <string>
#include <vector>

namespace Runner {

// A --script naming something that is not a readable file: false with one sentence in *err.
bool CheckScript(const Options& opts, std::string* err);

// Reads a recording's header at the top of the script and takes its options (see
// Options::ApplyReplayHeader); from standard input the line is consumed. Also refuses a --record that
// would write over the script.
bool ReadScriptHeader(const std::vector<std::string>& args, Options& opts, std::string* err);

// Exit codes: 0 done, 1 a script line could not be carried out, 2 start-up failed.
int RunHeadless(const Options& opts, const GameSession::Config& config);
int RunWindowed(const Options& opts, const GameSession::Config& config);

}  // namespace Runner
