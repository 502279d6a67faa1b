// Logic cost of one frame in the game's busy states: a guest waiting at the counter, a buyer's cash
// flying onto the counter, and a warehouse holding many articles (every article carries a collider).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGame.h"
#include "cash/Money.h"
#include "cash/MoneyMove.h"
#include "shell/GameCamera.h"

namespace {

using bench::Game;
using bench::ShowWarehouse;

void PerFrame(benchmark::State& state, int64_t framesPerIteration) {
    // Shown in seconds with a prefix ("1.9us").
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(framesPerIteration),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CounterFrameGuestWaiting(benchmark::State& state) {
    Game g;
    if (!g.GuestAtCounter()) state.SkipWithError("no guest came to the counter");
    for (auto _ : state) g.Step();
    PerFrame(state, 1);
}
BENCHMARK(BM_CounterFrameGuestWaiting);

// The drawer up and a buyer's cash (18,866 cents: 13 banknotes and coins) flying in; each flight
// takes 0.4 s, and the pieces are sent again from their start as soon as they land.
void BM_CounterFramePiecesFlying(benchmark::State& state) {
    Game g;
    if (!g.GuestAtCounter()) state.SkipWithError("no guest came to the counter");
    HomeBtn* hb = HomeBtn::Instance;
    Money* m = Money::Instance;
    if (!hb || !m || !GameCamera::Instance) {
        state.SkipWithError("no counter");
        return;
    }
    hb->main->transform().SetPosition({0, -GameCamera::Instance->dis, 0});
    m->money = 18866;
    m->finallyMoney = 10000;
    m->GenerateMoney();
    std::vector<std::pair<qm::GameObject*, qm::Vec3>> pieces;
    for (qm::GameObject* p : m->Pieces()) pieces.push_back({p, p->transform().position()});
    const int flight = 26;  // 0.4 s and a frame for the landing
    for (auto _ : state) {
        for (auto& [p, at] : pieces) {
            p->transform().SetPosition(at);
            p->GetComponent<MoneyMove>()->Move();
        }
        for (int i = 0; i < flight; ++i) g.Step();
    }
    PerFrame(state, flight);
    state.counters["pieces"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_CounterFramePiecesFlying)->Unit(benchmark::kMicrosecond);

void BM_WarehouseFrame(benchmark::State& state) {
    Game g;
    ShowWarehouse(g, static_cast<int>(state.range(0)));
    for (auto _ : state) g.Step();
    PerFrame(state, 1);
}
BENCHMARK(BM_WarehouseFrame)->Arg(120)->Arg(450)->Arg(1200)->Unit(benchmark::kMicrosecond);

// The same while the rooms are dragged sideways: every article moves every frame.
void BM_WarehouseFramePanning(benchmark::State& state) {
    Game g;
    ShowWarehouse(g, static_cast<int>(state.range(0)));
    qm::GameObject* root = HomeBtn::Instance->warehouse.get();
    float x = 0;
    for (auto _ : state) {
        x = x < -20.0f ? 0.0f : x - 0.05f;
        root->transform().SetPosition({x, 0, 0});
        g.Step();
    }
    PerFrame(state, 1);
}
BENCHMARK(BM_WarehouseFramePanning)->Arg(120)->Arg(450)->Arg(1200)->Arg(2400)->Unit(benchmark::kMicrosecond);

}  // namespace
