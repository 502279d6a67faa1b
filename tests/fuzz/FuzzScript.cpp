// The headless script's lines on any text, carried out against one running game (kept between
// inputs, in memory). Frames stop after a budget per input, so "wait 86400" costs next to nothing.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "platform/Log.h"

namespace {
struct Game {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ScriptDriver> driver;
    std::ostringstream out;
    long budget = 0;
    Game() {
        qm::Log::SetSink(qm::Log::Silent());
        GameSession::Config c;
        c.memoryStore = true;
        std::string dir = "/tmp/quill-fuzz-XXXXXX";
        if (!mkdtemp(dir.data())) std::abort();
        c.dataDir = dir;
        c.now = qm::LocalTime{2026, 12, 23, 10, 0, 0};
        std::string err;
        session = GameSession::Create(c, &err);
        if (!session) std::abort();
        driver = std::make_unique<ScriptDriver>(
            *session,
            [this] {
                if (budget-- > 0) session->Step(ScriptDriver::kFrame);
            },
            nullptr, out);
        budget = 300;
        std::string e;
        driver->Execute("wait 5", e);  // into the game scene
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    game.budget = 120;
    game.out.str("");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int n = 0; n < 64 && std::getline(in, line); ++n) {
        std::string err;
        game.driver->Execute(line, err);
    }
    return 0;
}
