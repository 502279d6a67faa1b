// The windowed game as a whole process under an X display (Xvfb when there is none): its peak
// memory through a short session, and how much processor it takes while nothing is asked of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>

#include "app/GameSession.h"
#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextRenderer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Past the daily sign-in, into the counter, then the warehouse.
constexpr const char* kSession =
    "wait 4.6\npress HomeBtn.SignClose\nwait 1\npress MainBtn.Begin\nwait 6\npress HomeBtn.OpenWarehouseMain\nwait 2\n";
// Through the loading screen onto the home screen.
constexpr const char* kHome = "wait 5\n";

// An X display for the game: the one in DISPLAY, or a private Xvfb for as long as this lives.
class Display {
public:
    Display() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            name_ = d;
            return;
        }
        for (int n = 90; n < 100 && name_.empty(); ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string display = ":" + std::to_string(n);
            std::vector<std::string> args{"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t io;
            posix_spawn_file_actions_init(&io);
            posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = -1;
            const int rc = posix_spawnp(&pid, "Xvfb", &io, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&io);
            if (rc != 0) {
                why_ = "no DISPLAY and Xvfb cannot be started";
                return;
            }
            for (int i = 0; i < 100 && !fs::exists(socket); ++i) {
                if (waitpid(pid, nullptr, WNOHANG) == pid) {
                    pid = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            if (pid > 0 && fs::exists(socket)) {
                xvfb_ = pid;
                name_ = display;
            } else if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
        if (name_.empty() && why_.empty()) why_ = "no DISPLAY, and no Xvfb display could be started";
    }
    ~Display() {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }
    const std::string& why() const { return why_; }

private:
    std::string name_, why_;
    pid_t xvfb_ = -1;
};

std::optional<long> StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return std::nullopt;
}

// User and system processor seconds of the process so far.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: count fields after its closing parenthesis.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The game running a script from its standard input, answering on its standard output.
class Game {
public:
    Game(const std::string& display, const std::string& script) {
        dir_ = fs::temp_directory_path() / ("quill-bench-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        std::vector<std::string> args{QUILL_BENCH_BINARY, "--data-dir", dir_.string(), "--seed", "4", "--script", "-"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string s = *e;
            const bool ours = s.rfind("DISPLAY=", 0) == 0 || s.rfind("SDL_VIDEODRIVER=", 0) == 0 ||
                              s.rfind("SDL_AUDIODRIVER=", 0) == 0;
            if (!ours) env.push_back(s);
        }
        env.push_back("DISPLAY=" + display);
        env.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_adddup2(&io, in[0], 0);
        posix_spawn_file_actions_adddup2(&io, out[1], 1);
        posix_spawn_file_actions_addopen(&io, 2, (dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addclose(&io, in[1]);
        posix_spawn_file_actions_addclose(&io, out[0]);
        if (posix_spawn(&pid_, argv[0], &io, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&io);
        close(in[0]);
        close(out[1]);
        out_ = out[0];
        // The whole script at once, then a question whose answer marks its end.
        const std::string text = std::string(script) + "dump\n";
        if (pid_ > 0 && write(in[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) Stop();
        close(in[1]);
    }
    ~Game() {
        Stop();
        if (out_ >= 0) close(out_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    pid_t pid() const { return pid_; }
    // Blocks until the script has run; false when the game ended first.
    bool AwaitScript() {
        char c;
        while (pid_ > 0 && read(out_, &c, 1) == 1)
            if (c == '\n') return true;
        return false;
    }
    std::string Errors() const {
        std::ifstream in(dir_ / "stderr.txt");
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return all.size() > 300 ? all.substr(all.size() - 300) : all;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);  // SDL turns it into a quit
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    fs::path dir_;
    pid_t pid_ = -1;
    int out_ = -1;
};

// Processor seconds per wall second over `seconds`, with the game left to itself.
double IdleCpu(pid_t pid, double seconds) {
    const double c0 = CpuSeconds(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double c1 = CpuSeconds(pid);
    return (c1 - c0) / std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_WindowedSessionPeakMemory(benchmark::State& state) {
    Display display;
    if (display.name().empty()) return state.SkipWithError(display.why().c_str());
    for (auto _ : state) {
        Game game(display.name(), kSession);
        if (!game.AwaitScript()) {
            const std::string why = "the windowed game did not run the script: " + game.Errors();
            return state.SkipWithError(why.c_str());
        }
        const auto peak = StatusKb(game.pid(), "VmHWM:");
        if (!peak) return state.SkipWithError("no VmHWM in /proc");
        state.counters["peak_MB"] = static_cast<double>(*peak) / 1024.0;
        state.counters["idle_cpu"] = IdleCpu(game.pid(), 3.0);  // left in the warehouse
    }
}
BENCHMARK(BM_WindowedSessionPeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_WindowedHomeScreenIdleCpu(benchmark::State& state) {
    Display display;
    if (display.name().empty()) return state.SkipWithError(display.why().c_str());
    for (auto _ : state) {
        Game game(display.name(), kHome);
        if (!game.AwaitScript()) {
            const std::string why = "the windowed game did not run the script: " + game.Errors();
            return state.SkipWithError(why.c_str());
        }
        state.counters["idle_cpu"] = IdleCpu(game.pid(), 3.0);
        if (const auto peak = StatusKb(game.pid(), "VmHWM:"))
            state.counters["peak_MB"] = static_cast<double>(*peak) / 1024.0;
    }
}
BENCHMARK(BM_WindowedHomeScreenIdleCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Processor time while the player looks at a screen and does nothing, over 30 s (QUILL_IDLE_SECONDS
// to change it): the home screen (its pulses move), the counter with a guest waiting, storage (nothing
// moves). In percent of one core; the median and the spread of the repetitions are the figures.
constexpr const char* kCounter = "wait 4.6\npress HomeBtn.SignClose\nwait 1\npress MainBtn.Begin\nwait 6\n";
void BM_IdleCpu(benchmark::State& state) {
    const char* scripts[] = {kHome, kCounter, kSession};
    Display display;
    if (display.name().empty()) return state.SkipWithError(display.why().c_str());
    const char* env = std::getenv("QUILL_IDLE_SECONDS");
    const double seconds = env && std::atof(env) > 0 ? std::atof(env) : 30.0;
    for (auto _ : state) {
        Game game(display.name(), scripts[state.range(0)]);
        if (!game.AwaitScript()) {
            const std::string why = "the windowed game did not run the script: " + game.Errors();
            return state.SkipWithError(why.c_str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last frames of the script settle
        state.counters["idle_cpu_pct"] = 100.0 * IdleCpu(game.pid(), seconds);
    }
}
BENCHMARK(BM_IdleCpu)
    ->ArgName("screen_0home_1counter_2storage")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

namespace {

// Start-up to the first drawn and presented frame of the loading scene, in process: SDL, the window,
// the game session, the fonts, the first frame's pictures. (Loading the executable itself adds ~20 ms.)
void BM_WindowFirstFrame(benchmark::State& state) {
    Display display;
    if (display.name().empty()) {
        state.SkipWithError(display.why().c_str());
        return;
    }
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    qm::Log::SetSink(qm::Log::Silent());
    for (auto _ : state) {
        auto dir = std::filesystem::temp_directory_path() / "quill-bench-firstframe";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        {
            std::string err;
            auto window = qm::SdlWindow::Create({}, &err);
            if (!window) {
                state.SkipWithError(err.c_str());
                break;
            }
            GameSession::Config c;
            c.dataDir = dir.string();
            c.screenW = window->pixelWidth();
            c.screenH = window->pixelHeight();
            auto session = GameSession::Create(c, &err);
            qm::TextRenderer text;
            qm::SdlRenderer renderer(window->renderer(), &text);
            window->PollEvents(session->world());
            session->Step(1.0f / 60.0f);
            renderer.DrawFrame(session->world());
            renderer.Present();
        }
        SDL_Quit();
    }
    qm::Log::SetSink({});
}
BENCHMARK(BM_WindowFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
