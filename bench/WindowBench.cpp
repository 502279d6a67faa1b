// The game as a whole process, each figure printed beside its target: the first window frame from
// exec, the peak memory of a headless boot and of windowed sessions at two window sizes, and how
// much processor the window takes while the player looks at a screen and does nothing. Windowed
// runs go to an X display (a private Xvfb when there is none).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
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

// POSIX leaves this declaration to the program. Xvfb gets the list unchanged, the game an edited
// copy.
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
        // A display that is already there is used as it is. xvfb_ stays -1, so the destructor will
        // not stop a server it did not start.
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            name_ = d;
            return;
        }
        for (int n = 90; n < 100 && name_.empty(); ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            // A socket or a lock file means the number is taken. For 90 these are
            // /tmp/.X11-unix/X90 and /tmp/.X90-lock.
            if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string display = ":" + std::to_string(n);
            std::vector<std::string> args{"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
            std::vector<char*> argv;
            // The pointers lead into the strings of args, which must stay unchanged until the
            // spawn call has returned. The list has to end with a null pointer.
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t io;
            posix_spawn_file_actions_init(&io);
            posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = -1;
            // Returns an error number directly instead of setting errno. A failure here gives up
            // at once, as another display number would not help.
            const int rc = posix_spawnp(&pid, "Xvfb", &io, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&io);
            if (rc != 0) {
                why_ = "no DISPLAY and Xvfb cannot be started";
                return;
            }
            // The socket appearing is the sign that the server takes connections. The wait is at
            // most 100 times 30 ms, about 3 seconds.
            for (int i = 0; i < 100 && !fs::exists(socket); ++i) {
                // The server ended by itself, for example because someone else took the number
                // meanwhile. This call has already reaped it, so pid is cleared and the next
                // number is tried.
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
                // Still running but without a socket in time: stop and reap it before moving on,
                // or it would be left behind.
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

// The field name must come with its colon and start the line. From "VmHWM:  204800 kB" the rest
// after the name is parsed: stol skips the blanks and stops at the unit, giving 204800. Empty when
// no line matches.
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
    // The text after the parenthesis starts at field 3, the state. Fields 14 and 15 are user and
    // system time in clock ticks: 250 and 50 at 100 ticks a second make 3 seconds.
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The game running a script from its standard input, answering on its standard output.
class Game {
public:
    Game(const std::string& display, const std::string& script, const std::string& window = "540x960") {
        dir_ = fs::temp_directory_path() / ("quill-bench-window-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        std::vector<std::string> args{QUILL_BENCH_BINARY, "--data-dir", dir_.string(), "--seed", "4",
                                      "--window",         window,       "--script",    "-"};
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
    // Divided by the time really passed, as a sleep may run longer than asked. 0.15 processor
    // seconds over 3 seconds give 0.05; several busy threads can push it above 1.
    return (c1 - c0) / std::chrono::duration<double>(Clock::now() - t0).count();
}

// Median of the figures, and "min..max" for the spread.
struct Spread {
    double median = 0, min = 0, max = 0;
};
Spread Of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return {};
    return {v[v.size() / 2], v.front(), v.back()};
}
void Report(benchmark::State& state, const char* name, const std::vector<double>& runs, const char* target) {
    const Spread s = Of(runs);
    state.counters[name] = s.median;
    state.counters[std::string(name) + "_min"] = s.min;
    state.counters[std::string(name) + "_max"] = s.max;
    state.SetLabel(std::string("target ") + target);
}

// Window sizes and sessions with their memory targets (MB).
struct MemoryCase {
    const char* window;
    const char* script;
    const char* target;
};
constexpr const char* kCounterThenStorage = kSession;
const MemoryCase kMemory[] = {
    {"540x960", kHome, "<= 35 MB"},
    {"540x960", kCounterThenStorage, "<= 40 MB"},
    {"1080x1920", kHome, "<= 70 MB"},
    {"1080x1920", kCounterThenStorage, "<= 90 MB"},
};

// Peak resident memory (VmHWM) of the windowed game through a session: 0 the home screen,
// 1 the counter then storage, at 540 x 960; 2 and 3 the same at 1080 x 1920.
void BM_WindowedPeakMemory(benchmark::State& state) {
    const MemoryCase& c = kMemory[state.range(0)];
    Display display;
    if (display.name().empty()) return state.SkipWithError(display.why().c_str());
    std::vector<double> runs;
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            Game game(display.name(), c.script, c.window);
            if (!game.AwaitScript()) {
                const std::string why = "the windowed game did not run the script: " + game.Errors();
                return state.SkipWithError(why.c_str());
            }
            const auto peak = StatusKb(game.pid(), "VmHWM:");
            if (!peak) return state.SkipWithError("no VmHWM in /proc");
            runs.push_back(static_cast<double>(*peak) / 1024.0);
        }
    }
    Report(state, "peak_MB", runs, c.target);
}
BENCHMARK(BM_WindowedPeakMemory)
    ->ArgName("case_0home540_1storage540_2home1080_3storage1080")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Processor time while the player looks at a screen and does nothing, over 30 s
// (QUILL_IDLE_SECONDS to change it): 0 the home screen (its pulses move), 1 the counter with a guest
// waiting, 2 storage (nothing moves). In percent of one core.
constexpr const char* kCounter = "wait 4.6\npress HomeBtn.SignClose\nwait 1\npress MainBtn.Begin\nwait 6\n";
void BM_IdleCpu(benchmark::State& state) {
    const char* scripts[] = {kHome, kCounter, kSession};
    const char* targets[] = {"<= 1 %", "<= 1 %", "<= 0.3 %"};
    Display display;
    if (display.name().empty()) return state.SkipWithError(display.why().c_str());
    const char* env = std::getenv("QUILL_IDLE_SECONDS");
    const double seconds = env && std::atof(env) > 0 ? std::atof(env) : 30.0;
    std::vector<double> runs;
    for (auto _ : state) {
        Game game(display.name(), scripts[state.range(0)]);
        if (!game.AwaitScript()) {
            const std::string why = "the windowed game did not run the script: " + game.Errors();
            return state.SkipWithError(why.c_str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the last frames of the script settle
        // Three stretches, for the spread.
        for (int i = 0; i < 3; ++i) runs.push_back(100.0 * IdleCpu(game.pid(), seconds / 3));
    }
    Report(state, "idle_cpu_pct", runs, targets[state.range(0)]);
}
BENCHMARK(BM_IdleCpu)
    ->ArgName("screen_0home_1counter_2storage")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// A child process with its standard error on a pipe; its resources once reaped.
struct Child {
    pid_t pid = -1;
    int err = -1;
    rusage usage{};
};
Child Spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnv) {
    Child c;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return c;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        bool replaced = false;
        for (const auto& x : extraEnv) replaced = replaced || s.rfind(x.substr(0, x.find('=') + 1), 0) == 0;
        if (!replaced) env.push_back(s);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&io, pipeFd[1], 2);
    posix_spawn_file_actions_addclose(&io, pipeFd[0]);
    if (posix_spawn(&c.pid, argv[0], &io, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&io);
    close(pipeFd[1]);
    c.err = pipeFd[0];
    return c;
}
void Reap(Child& c, bool stop) {
    if (c.pid <= 0) return;
    if (stop) kill(c.pid, SIGTERM);
    int status = 0;
    wait4(c.pid, &status, 0, &c.usage);
    c.pid = -1;
    if (c.err >= 0) close(c.err);
    c.err = -1;
}

// From exec to the first frame shown in a real window (the game says so on its standard error the
// moment it has presented it): loading the program, SDL, the window, the session, the fonts and
// the loading screen's pictures.
void BM_ExecToFirstWindowFrame(benchmark::State& state) {
    Display display;
    if (display.name().empty()) return state.SkipWithError(display.why().c_str());
    const fs::path dir = fs::temp_directory_path() / ("quill-bench-first-" + std::to_string(getpid()));
    std::vector<double> runs;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            const auto t0 = Clock::now();
            Child c = Spawn({QUILL_BENCH_BINARY, "--data-dir", dir.string(), "--seed", "4"},
                            {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"});
            if (c.pid <= 0) return state.SkipWithError("cannot start the game");
            std::string seen;
            char buf[512];
            bool shown = false;
            for (ssize_t n; !shown && (n = read(c.err, buf, sizeof buf)) > 0;) {
                seen.append(buf, static_cast<size_t>(n));
                shown = seen.find("first frame shown") != std::string::npos;
            }
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            Reap(c, true);
            if (!shown) return state.SkipWithError(("no frame was shown: " + seen).c_str());
            if (i > 0) runs.push_back(ms);  // the first warms the file cache
        }
    }
    fs::remove_all(dir);
    Report(state, "first_frame_ms", runs, "<= 40 ms");
}
BENCHMARK(BM_ExecToFirstWindowFrame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A headless boot in its own process: start, load the save, build the scenes, exit. Its wall time
// and peak resident memory.
void BM_HeadlessBoot(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("quill-bench-boot-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "empty.txt";
    std::ofstream(script).close();
    std::vector<double> ms, mib;
    for (auto _ : state) {
        for (int i = 0; i < 11; ++i) {
            const auto t0 = Clock::now();
            Child c = Spawn({QUILL_BENCH_BINARY, "--headless", "--seed", "1", "--data-dir", (dir / "data").string(),
                             "--script", script.string()},
                            {});
            if (c.pid <= 0) return state.SkipWithError("cannot start the game");
            Reap(c, false);
            if (i == 0) continue;  // warms the file cache
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            mib.push_back(static_cast<double>(c.usage.ru_maxrss) / 1024.0);
        }
    }
    fs::remove_all(dir);
    Report(state, "boot_ms", ms, "<= 20 ms, <= 16 MiB");
    const Spread m = Of(mib);
    state.counters["peak_MiB"] = m.median;
    state.counters["peak_MiB_max"] = m.max;
}
BENCHMARK(BM_HeadlessBoot)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
