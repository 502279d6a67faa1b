#pragma once
// The two ways to run the game: in a window, or headless as fast as the processor allows.
#include "app/GameSession.h"
#include "app/Options.h"

namespace Runner {

// A --script naming something that is not a readable file: false with one sentence in *err.
bool CheckScript(const Options& opts, std::string* err);

// Exit codes: 0 done, 1 a script line could not be carried out, 2 start-up failed.
int RunHeadless(const Options& opts, const GameSession::Config& config);
int RunWindowed(const Options& opts, const GameSession::Config& config);

}  // namespace Runner
