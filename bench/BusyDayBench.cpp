// A busy day played headless: the harness's player keeps the shop running (a guest after another,
// pieces tapped into the drawer, buyers served from the storage), one action every frame or two;
// what it did is kept as a script and played again on a new game through the script commands, as
// the headless runner plays a script. The figure is game time over the CPU time of playing it.
#include <benchmark/benchmark.h>

#ifdef QUILL_BENCH_HARNESS
#include <string>
#include <vector>

#include "BenchGame.h"
#include "Figures.h"
#include "harness/DealBot.h"

namespace {

constexpr int kActions = 1500;

const std::vector<std::string>& BusyDay() {
    static const std::vector<std::string> script = [] {
        bench::Game g(true);
        DealBot bot(*g.driver);
        std::vector<std::string> lines;
        for (int i = 0; i < kActions; ++i) lines.push_back(bot.Act());
        return lines;
    }();
    return script;
}

void BM_BusyDayHeadless(benchmark::State& state) {
    const std::vector<std::string>& script = BusyDay();
    double gameSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        bench::Game g(true);
        const double start = g.world().time().unscaledTime;
        const double c0 = bench::ThreadSeconds();
        for (const std::string& line : script)
            if (!g.Do(line)) {
                state.SkipWithError(("the day went otherwise: " + line + ": " + g.error).c_str());
                return;
            }
        const double cpu = bench::ThreadSeconds() - c0;
        state.SetIterationTime(cpu);
        cpuSeconds += cpu;
        gameSeconds += g.world().time().unscaledTime - start;
    }
    state.counters["x_real_time"] = gameSeconds / cpuSeconds;
    state.counters["target_x"] = 10000;
    state.counters["us_per_action"] = cpuSeconds * 1e6 / (static_cast<double>(state.iterations()) * kActions);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyDayHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Apply([](auto* b) {
    bench::Figure(b);
});

}  // namespace
#endif
