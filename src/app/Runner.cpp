#include "app/Runner.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/ScriptDriver.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextRenderer.h"

namespace Runner {

namespace {
// Headless runs print only what commands ask for; warnings still reach standard error.
void QuietLog() {
    qm::Log::SetSink([](qm::Log::Level level, std::string_view line) {
        if (level == qm::Log::Level::Info) return;
        std::cerr << line << "\n";
    });
}
// SDL falls back to a window nobody can see when there is no display; only a driver asked for
// by name may be one of those.
bool NoDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
    // With SDL_VIDEODRIVER=dummy and the dummy driver running, this gives false and the run goes
    // on; with the variable unset, the same driver counts as no display.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || std::strcmp(asked, driver) != 0;
}
}  // namespace

EnvFor::EnvFor(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        had_ = true;
        old_ = old;
    }
    ::setenv(name, value, 1);
}
EnvFor::~EnvFor() {
    if (had_)
        ::setenv(name_.c_str(), old_.c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

bool CheckScript(const Options& opts, std::string* err) {
    if (opts.script.empty() || opts.script == "-") return true;
    // Only a regular file has an end: a device or a pipe could feed the game for ever.
    std::string cause;
    const int fd = ::open(opts.script.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        cause = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        cause = "it is not a regular file (give a file, or - for standard input)";
    else if (char c; ::read(fd, &c, 1) < 0)
        cause = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    if (cause.empty()) return true;
    if (err) *err = "the script " + opts.script + " cannot be read: " + cause + ".";
    return false;
}

bool ReadScriptHeader(const std::vector<std::string>& args, Options& opts, std::string* err) {
    std::string first;
    if (opts.script == "-") {
        if (std::cin.peek() == '#') {
            // Only a comment can be taken off the top unseen: the driver never sees this line.
            for (int c; (c = std::cin.get()) != EOF && c != '\n';) {
                if (first.size() == ScriptDriver::kMaxLine) {
                    *err = "line 1: the line is longer than " + std::to_string(ScriptDriver::kMaxLine) + " bytes";
                    return false;
                }
                first.push_back(static_cast<char>(c));
            }
            opts.scriptLinesRead = 1;
        }
    } else if (!opts.script.empty()) {
        std::ifstream in(opts.script);
        char buf[4096];
        if (in.getline(buf, sizeof buf)) first = buf;
    }
    if (!opts.record.empty() && !opts.script.empty() && opts.script != "-") {
        std::error_code ec;
        if (std::filesystem::equivalent(opts.record, opts.script, ec)) {
            *err = "option --record names the script itself, which it would write over";
            return false;
        }
    }
    if (!Options::IsReplayHeader(first)) return true;
    std::string error;
    if (!Options::ApplyReplayHeader(first, args, opts, error)) {
        *err = error;
        return false;
    }
    return true;
}

int RunHeadless(const Options& opts, const GameSession::Config& config) {
    QuietLog();
    std::string error;
    auto session = GameSession::Create(config, &error);
    if (!session) {
        std::cerr << "quillmart: " << error << "\n";
        return 2;
    }
    auto step = [&] { session->Step(ScriptDriver::kFrame); };
    // Screenshots render offscreen with the software renderer, made on first use.
    std::unique_ptr<qm::TextRenderer> text;
    std::unique_ptr<qm::SdlRenderer> shots;
    auto shot = [&](const std::string& path, std::string& err) {
        try {
            if (!text) text = std::make_unique<qm::TextRenderer>();
        } catch (const std::exception& e) {
            err = std::string("no fonts for screenshots: ") + e.what();
            return false;
        }
        if (!shots) shots = qm::SdlRenderer::CreateOffscreen(config.screenW, config.screenH, text.get(), &err);
        if (!shots) return false;
        shots->DrawFrame(session->world());
        return shots->SavePNG(path, &err);
    };
    ScriptDriver driver(*session, step, shot, std::cout);
    driver.SetTimedStep([&](float dt) { session->Step(dt); });
    int rc = 0;
    if (opts.script.empty()) {
        // Nothing to do but boot: run the loading screen into the game scene.
        for (int i = 0; i < 5 * 60; ++i) step();
    } else if (opts.script == "-") {
        rc = driver.Run(std::cin, std::cerr, true, opts.scriptLinesRead) ? 0 : 1;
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

void RunFrames(qm::SdlWindow& window, qm::World& world, const std::function<bool(float dt)>& frame,
               const std::function<void(double seconds)>& rest) {
    double last = 1.0 / 60.0;
    while (!world.quitRequested) {
        const bool calm = frame(static_cast<float>(std::min(last, 0.1)));
        if (world.quitRequested) break;
        const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        const double period = 1.0 / fps;
        // Resting for less than a couple of frames is not worth the wake.
        const double due = calm ? world.NextDue() : 0.0;
        if (due <= 2 * period) {
            last = window.PaceFrame(fps);
            continue;
        }
        // The frame that follows counts one frame's time; the rest of the time slept passes at once,
        // so game time keeps up with real time and a wait ends at its time.
        const double slept = window.Rest(due);
        const double gone = std::max(0.0, slept - period);
        rest(gone);
        last = slept - gone;
    }
}

int RunWindowed(const Options& opts, const GameSession::Config& config) {
    // The sound card opens once the first frame is up (see below).
    bool started;
    {
        // The X input method SDL opens with the video reads the user's locale and parses its whole
        // compose table (about 10 ms); the game takes no typed text, so the plain locale does.
        EnvFor plain("LC_ALL", "C");
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!started || NoDisplay()) {
        std::cerr << "quillmart: no display can be opened (no X11 or Wayland display is set); "
                     "run with --headless to play without a window.\n";
        SDL_Quit();
        return 2;
    }
    int rc = 0;
    {
        qm::SdlWindow::Options wo;
        wo.width = opts.windowW;
        wo.height = opts.windowH;
        std::string error;
        auto window = qm::SdlWindow::Create(wo, &error);
        if (!window) {
            std::cerr << "quillmart: cannot open the window: " << error << "\n";
            SDL_Quit();
            return 2;
        }
        GameSession::Config c = config;
        c.screenW = window->pixelWidth();
        c.screenH = window->pixelHeight();
        auto session = GameSession::Create(c, &error);
        if (!session) {
            std::cerr << "quillmart: " << error << "\n";
            SDL_Quit();
            return 2;
        }
        qm::SdlHaptics haptics;
        session->engine().haptics = &haptics;
        qm::TextRenderer text;
        qm::SdlRenderer renderer(window->renderer(), &text);
        window->OnBackground([&](bool background) {
            // Going to the background: nothing may be lost, and the music waits.
            session->Commit();
            if (background)
                session->audio().PauseAll();
            else
                session->audio().ResumeAll();
        });

        qm::World& world = session->world();
        // One frame; true when it was calm: nothing came due in it, so only the per-frame steps that
        // follow state ran, and the picture stayed as it was.
        bool shown = false;
        auto frame = [&](float dt) {
            window->PollEvents(world);
            if (window->TakeRenderReset()) renderer.ClearCaches();
            world.input().SetScreenSize(window->pixelWidth(), window->pixelHeight());
            const bool calm = world.NextDue() > dt;
            session->Step(dt);
            if (!window->ShouldDraw()) return calm;
            renderer.DrawFrame(world);
            renderer.Present();
            if (!shown) {
                shown = true;
                qm::Log::Info("window: first frame shown");
                // Nothing plays on the loading screen: the card can wait until the window shows.
                if (auto* sound = dynamic_cast<qm::SdlAudioDevice*>(&session->audio())) sound->Connect();
            }
            return calm && renderer.Settled();
        };
        if (!opts.script.empty()) {
            // Scripted frames advance exactly 1/60 s so a script plays the same in the window.
            ScriptDriver driver(
                *session,
                [&] {
                    if (world.quitRequested) return;
                    frame(ScriptDriver::kFrame);
                    window->PaceFrame(world.time().targetFrameRate);
                },
                [&](const std::string& path, std::string& err) {
                    // The presented frame is gone from the back buffer: draw it again to read it.
                    renderer.DrawFrame(world);
                    return renderer.SavePNG(path, &err);
                },
                std::cout);
            // A recording's frames keep their lengths here too.
            driver.SetTimedStep([&](float dt) {
                if (world.quitRequested) return;
                frame(dt);
                window->PaceFrame(world.time().targetFrameRate);
            });
            bool ok;
            if (opts.script == "-") {
                ok = driver.Run(std::cin, std::cerr, true, opts.scriptLinesRead);
            } else {
                std::ifstream in(opts.script);
                if (!in) {
                    std::cerr << "quillmart: cannot read script '" << opts.script << "'\n";
                    return 2;
                }
                ok = driver.Run(in, std::cerr, false);
            }
            if (!ok) rc = 1;
        }
        if (rc == 0) {
            RunFrames(
                *window, world, [&](float dt) { return frame(dt); }, [&](double seconds) { session->Rest(seconds); });
        }
        session->Commit();
    }
    SDL_Quit();
    return rc;
}

}  // namespace Runner
