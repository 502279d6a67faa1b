#include "app/Runner.h"

#include <fstream>
#include <iostream>

#include "app/ScriptDriver.h"
#include "platform/Log.h"

namespace Runner {

namespace {
// Headless runs print only what commands ask for; warnings still reach standard error.
void QuietLog() {
    qm::Log::SetSink([](qm::Log::Level level, std::string_view line) {
        if (level == qm::Log::Level::Info) return;
        std::cerr << line << "\n";
    });
}
}  // namespace

int RunHeadless(const Options& opts, const GameSession::Config& config) {
    QuietLog();
    std::string error;
    auto session = GameSession::Create(config, &error);
    if (!session) {
        std::cerr << "quillmart: " << error << "\n";
        return 2;
    }
    auto step = [&] { session->Step(ScriptDriver::kFrame); };
    ScriptDriver driver(*session, step, nullptr, std::cout);
    int rc = 0;
    if (opts.script.empty()) {
        // Nothing to do but boot: run the loading screen into the game scene.
        for (int i = 0; i < 5 * 60; ++i) step();
    } else if (opts.script == "-") {
        rc = driver.Run(std::cin, std::cerr, true) ? 0 : 1;
    } else {
        std::ifstream in(opts.script);
        if (!in) {
            std::cerr << "quillmart: cannot read script '" << opts.script << "'\n";
            return 2;
        }
        rc = driver.Run(in, std::cerr, false) ? 0 : 1;
    }
    session->Commit();
    return rc;
}

int RunWindowed(const Options& opts, const GameSession::Config& config) {
    (void)opts;
    (void)config;
    std::cerr << "quillmart: the windowed game is not available in this build; use --headless\n";
    return 2;
}

}  // namespace Runner
