// What a player does with a big stock, through the real input path: opening the storage from home,
// a quick sale from the item card, and a finger panning the rooms. Only the game's frames are timed
// (their CPU time; the wall time is the wall_ms counter), each figure as the median of several runs
// with the target beside it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchGame.h"
#include "Figures.h"
#include "platform/Input.h"

namespace {

using bench::Game;

void Report(benchmark::State& state, const Game& g, double targetMs) {
    state.counters["wall_ms"] = g.frameSeconds * 1000.0;
    state.counters["longest_frame_ms"] = g.longestFrame * 1000.0;
    state.counters["target_ms"] = targetMs;
    state.counters["items"] = static_cast<double>(state.range(0));
    state.SetIterationTime(g.frameCpuSeconds);
}

bool StorageShown() {
    qm::GameObject* root = HomeBtn::Instance ? HomeBtn::Instance->warehouse.get() : nullptr;
    return root && root->activeSelf();
}

// The storage button at home pressed, the curtain, the rooms built and filled, one frame more.
void BM_OpenStorage(benchmark::State& state) {
    for (auto _ : state) {
        Game g(true);
        bench::StockUp(static_cast<int>(state.range(0)));
        g.StartTiming();
        if (!g.Do("press HomeBtn.OpenWarehouseHome")) {
            state.SkipWithError("no storage button at home");
            return;
        }
        for (int i = 0; i < 600 && !StorageShown(); ++i) g.Step();
        g.Step();
        if (!StorageShown()) {
            state.SkipWithError("the storage did not open");
            return;
        }
        Report(state, g, 50);
    }
}
BENCHMARK(BM_OpenStorage)
    ->Arg(100)
    ->Arg(1200)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Apply([](auto* b) { bench::Figure(b); });

// The first article tapped, the quick sale's panel opened, then timed: the confirm pressed and the
// frames until the storage is filled again. An article is put back in stock after each sale.
void BM_QuickSale(benchmark::State& state) {
    Game g(true);
    bench::ShowWarehouse(g, static_cast<int>(state.range(0)));
    GameData& d = Save::Instance->gameData;
    for (auto _ : state) {
        g.timing = false;
        if (!g.Do("tap small:1") || !g.Do("press WarehouseBtn.SellOut")) {
            state.SkipWithError(g.error.c_str());
            return;
        }
        g.Run(0.5);
        const size_t before = d.smallObjects.size();
        g.StartTiming();
        if (!g.Do("press WarehouseBtn.Sell")) {
            state.SkipWithError("no confirm on the sale panel");
            return;
        }
        g.Run(0.25);  // the storage fills again 0.2 s after the sale
        if (d.smallObjects.size() + 1 != before) {
            state.SkipWithError("nothing was sold");
            return;
        }
        Report(state, g, 5);
        g.timing = false;
        StockFamily::Of(d, false).Append(3, 0, 1000, 800);
        g.Run(1.0);  // the panel closes
    }
}
BENCHMARK(BM_QuickSale)
    ->Arg(100)
    ->Arg(1200)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Apply([](auto* b) { bench::Figure(b); });

// A finger held on the rooms and moved left and right of where it went down, one move a frame, so
// the row slides one way and back; per iteration one frame.
void BM_StoragePannedBySwipe(benchmark::State& state) {
    Game g(true);
    bench::ShowWarehouse(g, static_cast<int>(state.range(0)));
    qm::Input& input = g.world().input();
    const qm::Vec2 down{static_cast<float>(input.windowWidth()) * 0.5f,
                        static_cast<float>(input.windowHeight()) * 0.5f};
    input.QueuePress(down);
    g.Step();
    qm::GameObject* root = HomeBtn::Instance ? HomeBtn::Instance->warehouse.get() : nullptr;
    const int period = 240;
    const float reach = static_cast<float>(input.screenWidth()) * 0.2f;
    long frame = 0;
    auto move = [&] {
        const float phase = 6.2831853f * static_cast<float>(frame++ % period) / period;
        input.QueueMove({down.x - reach * std::sin(phase), down.y});
        g.Step();
    };
    const float startX = root ? root->transform().position().x : 0;
    for (int i = 0; i < 30; ++i) move();
    if (!root || std::fabs(root->transform().position().x - startX) < 0.1f) {
        state.SkipWithError("the rooms did not move under the finger");
        return;
    }
    g.StartTiming();
    for (auto _ : state) {
        const double cpu = g.frameCpuSeconds;
        move();
        state.SetIterationTime(g.frameCpuSeconds - cpu);
    }
    input.QueueRelease(down);
    g.Step();
    state.counters["items"] = static_cast<double>(state.range(0));
    state.counters["target_us"] = 20;
}
BENCHMARK(BM_StoragePannedBySwipe)
    ->Arg(1200)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Apply([](auto* b) { bench::Figure(b); });

}  // namespace
