// Saving and loading a 10,000-item stock in the game, through the store as the game does them: a
// change of the stock writes the record and the frame's commit puts it on disk (the store's commit,
// then the file replaced); the game scene's start reads the file back. Medians of several runs, the
// wall time (the disk's syncs are part of a save) with the CPU time beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "Figures.h"
#include "app/GameSession.h"
#include "data/Save.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/StorageFault.h"

namespace {

// A game on a store on disk, in the game scene with the stock of 10,000 articles saved.
struct OnDisk {
    std::unique_ptr<GameSession> session;
    OnDisk() {
        qm::Log::SetSink(qm::Log::Silent());
        auto dir = std::filesystem::temp_directory_path() / "quill-bench-stock";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GameSession::Config c;
        c.dataDir = dir.string();
        c.seed = 1;
        c.now = qm::LocalTime{2026, 12, 23, 10, 0, 0};
        std::string err;
        session = GameSession::Create(c, &err);
        for (int i = 0; i < 600 && session && session->world().activeSceneIndex() != 1; ++i)
            session->Step(bench::kFrame);
        if (!session || !Save::Instance) return;
        session->Step(bench::kFrame);
        bench::StockUp(10000);
        Save::Instance->SaveData();
        session->Commit();
    }
    ~OnDisk() {
        session.reset();
        qm::Log::SetSink({});
    }
};

template <class F>
void Timed(benchmark::State& state, F work, double targetMs) {
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = bench::ThreadSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        if (!work()) {
            state.SkipWithError("the stock did not make the round");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        cpu += bench::ThreadSeconds() - c0;
    }
    state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
    state.counters["target_ms"] = targetMs;
}

void BM_SaveStockThroughTheStore(benchmark::State& state) {
    OnDisk game;
    if (!Save::Instance) return state.SkipWithError("no game scene");
    auto& store = game.session->store();
    Timed(
        state,
        [&] {
            Save::Instance->SaveData();
            game.session->Commit();
            return store.Fault() == qm::StorageFault::None;
        },
        4);
}
BENCHMARK(BM_SaveStockThroughTheStore)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Apply([](auto* b) { bench::Figure(b); });

void BM_LoadStockThroughTheStore(benchmark::State& state) {
    OnDisk game;
    if (!Save::Instance) return state.SkipWithError("no game scene");
    Timed(
        state,
        [&] {
            Save::Instance->gameData = Save::BuiltInRecord();
            Save::Instance->LoadData();
            return Save::Instance->gameData.smallObjects.size() + Save::Instance->gameData.bigObjects.size() == 10000;
        },
        4);
}
BENCHMARK(BM_LoadStockThroughTheStore)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Apply([](auto* b) { bench::Figure(b); });

}  // namespace
