// What a player does with a big stock, through the real input path: opening the storage from home,
// a quick sale from the item card, and a finger panning the rooms. Only the game's frames are timed.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchGame.h"
#include "platform/Input.h"

namespace {

using bench::Game;

void Report(benchmark::State& state, double total, double longest) {
    state.counters["longest_frame_ms"] = longest * 1000.0;
    state.counters["items"] = static_cast<double>(state.range(0));
    state.SetIterationTime(total);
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
        Report(state, g.frameSeconds, g.longestFrame);
    }
}
BENCHMARK(BM_OpenStorage)->Arg(100)->Arg(1200)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
        Report(state, g.frameSeconds, g.longestFrame);
        g.timing = false;
        StockFamily::Of(d, false).Append(3, 0, 1000, 800);
        g.Run(1.0);  // the panel closes
    }
}
BENCHMARK(BM_QuickSale)->Arg(100)->Arg(1200)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    for (auto _ : state) move();
    input.QueueRelease(down);
    g.Step();
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_StoragePannedBySwipe)->Arg(1200)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
