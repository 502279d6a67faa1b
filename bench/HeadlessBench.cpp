// Cost of one frame of the game scene in the headless runner, and the peak memory of a headless run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "platform/Log.h"

namespace {

std::string TempDir(const char* tag) {
    auto p = std::filesystem::temp_directory_path() / (std::string("quill-bench-") + tag);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

void BM_HomeSceneFrame(benchmark::State& state) {
    qm::Log::SetSink(qm::Log::Silent());
    GameSession::Config c;
    c.dataDir = TempDir("frame");
    c.memoryStore = true;
    c.seed = 1;
    std::string err;
    auto s = GameSession::Create(c, &err);
    for (int i = 0; i < 5 * 60; ++i) s->Step(1.0f / 60.0f);  // into the game scene
    for (auto _ : state) s->Step(1.0f / 60.0f);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    qm::Log::SetSink({});
}
BENCHMARK(BM_HomeSceneFrame);

// A whole headless process: boot, wait, dump. Reports the child's peak resident memory.
void BM_HeadlessRunPeakMemory(benchmark::State& state) {
    std::string dir = TempDir("rss");
    std::string cmd = std::string(QUILL_BENCH_BINARY) + " --headless --seed 1 --data-dir " + dir +
                      " --script - > /dev/null 2>&1 <<'EOF'\nwait 10\ndump\nEOF";
    long peakKb = 0;
    for (auto _ : state) {
        int rc = std::system(cmd.c_str());
        if (rc != 0) state.SkipWithError("headless run failed");
        rusage ru{};
        getrusage(RUSAGE_CHILDREN, &ru);
        peakKb = ru.ru_maxrss;
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_HeadlessRunPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// From process start to the first drawn frame of the loading scene (drawn offscreen and written out).
void BM_StartToFirstFrame(benchmark::State& state) {
    std::string dir = TempDir("first");
    std::string png = dir + "/first.png";
    std::string cmd = std::string(QUILL_BENCH_BINARY) + " --headless --seed 1 --screen 1080x1920 --data-dir " + dir +
                      " --script - > /dev/null 2>&1 <<'EOF'\nscreenshot " + png + "\nEOF";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("headless run failed");
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
