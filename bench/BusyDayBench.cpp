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
#include "data/Prefs.h"
#include "data/Save.h"
#include "harness/DealBot.h"

namespace {

constexpr int kActions = 1500;

// What a player sees of the day's outcome: the balances and the stock.
std::string Outcome() {
    std::string s;
    for (const char* k : {"Level", "Coin", "Dib", "Total"}) s += std::to_string(Prefs::GetInt(k)) + ",";
    const GameData& d = Save::Instance->gameData;
    return s + std::to_string(d.smallObjects.size()) + "," + std::to_string(d.bigObjects.size());
}

struct Day {
    std::vector<std::string> lines;
    std::string outcome;
};

// The player's actions, without the ones that did nothing (a tap on an empty slot): played again, each
// line does what it did, and the day ends as it did.
const Day& BusyDay() {
    static const Day day = [] {
        Day recorded;
        {
            bench::Game g(true);
            DealBot bot(*g.driver);
            for (int i = 0; i < kActions; ++i) recorded.lines.push_back(bot.Act());
            recorded.outcome = Outcome();
        }
        Day kept{{}, recorded.outcome};
        bench::Game g(true);
        for (const std::string& line : recorded.lines)
            if (g.Do(line)) kept.lines.push_back(line);
        if (Outcome() != recorded.outcome) kept.lines.clear();
        return kept;
    }();
    return day;
}

void BM_BusyDayHeadless(benchmark::State& state) {
    const Day& day = BusyDay();
    if (day.lines.empty()) {
        state.SkipWithError("the recorded day ends otherwise when played again");
        return;
    }
    double gameSeconds = 0, cpuSeconds = 0;
    for (auto _ : state) {
        bench::Game g(true);
        const double start = g.world().time().unscaledTime;
        const double c0 = bench::ThreadSeconds();
        for (const std::string& line : day.lines)
            if (!g.Do(line)) {
                state.SkipWithError(("the day went otherwise: " + line + ": " + g.error).c_str());
                return;
            }
        const double cpu = bench::ThreadSeconds() - c0;
        if (Outcome() != day.outcome) {
            state.SkipWithError("the day ended otherwise");
            return;
        }
        state.SetIterationTime(cpu);
        cpuSeconds += cpu;
        gameSeconds += g.world().time().unscaledTime - start;
    }
    state.counters["x_real_time"] = gameSeconds / cpuSeconds;
    state.counters["target_x"] = 10000;
    state.counters["us_per_action"] = cpuSeconds * 1e6 / (static_cast<double>(state.iterations()) * day.lines.size());
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusyDayHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)->Apply([](auto* b) {
    bench::Figure(b);
});

}  // namespace
#endif
