// Costs of the persistence layer: a store read (served from memory), one
// frame's commit to SQLite, and saving/loading a large stock record.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/BaseUtils.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"

namespace {

// Benchmarks that time a SQLite-backed key-value store and the saving and loading of a stock
// record. Each case works in a fresh temporary directory, declared first so that it is destroyed
// last, after the store or engine scope using it. Setup runs before the timed loop, and the
// store's commit cases and the load case report an error if the work did not go as expected.
class BenchDir {
public:
    BenchDir() {
        // mkdtemp replaces the six X's in place, so it needs a writable string; afterwards the
        // pattern holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "quill-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const char* const kDrawer[] = {"10000", "5000", "1000", "500", "100", "50", "25", "10", "5", "1"};

void BM_StoreReadInt(benchmark::State& state) {
    BenchDir dir;
    auto store = qm::SqliteStore::Open(dir.Path(), nullptr);
    for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
    for (const char* k : kDrawer) store->SetInt(k, 3);
    store->Commit();
    // Built once outside the loop, so that making the string is not timed.
    const std::string key = "1000";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_StoreReadInt);

void BM_StoreCommitFrame(benchmark::State& state) {
    BenchDir dir;
    auto store = qm::SqliteStore::Open(dir.Path(), nullptr);
    std::string keys[20];
    for (int i = 0; i < 20; ++i) keys[i] = "frameKey" + std::to_string(i);
    int32_t n = 0;
    for (auto _ : state) {
        // A new value each round gives every commit twenty real changes: all keys become 1, then
        // 2, and so on.
        ++n;
        for (const std::string& k : keys) store->SetInt(k, n);
        store->Commit();
    }
    if (store->HasPendingChanges()) state.SkipWithError(store->LastError().c_str());
}
BENCHMARK(BM_StoreCommitFrame)->Unit(benchmark::kMicrosecond);

// The commit of a frame that changed nothing: only the look whether the store's files and the
// watched stock file are still the ones it wrote.
void BM_StoreCommitIdleFrame(benchmark::State& state) {
    BenchDir dir;
    auto store = qm::SqliteStore::Open(dir.Path(), nullptr);
    const std::string stock = dir.Path() + "/game_SaveData/Quillmart.text";
    for (const char* k : kDrawer) store->SetInt(k, 3);
    store->StageFile(stock, "stock", nullptr);
    store->Commit();
    int restaged = 0;
    // The comma expression counts the call, then returns true, so a count above zero after the
    // loop shows that the callback ran.
    store->WatchFile(stock, [&] { return ++restaged, true; });
    for (auto _ : state) store->Commit();
    if (restaged != 0 || store->HasPendingChanges()) state.SkipWithError("the idle commit wrote something");
}
BENCHMARK(BM_StoreCommitIdleFrame)->Unit(benchmark::kMicrosecond);

// The small and big lists run in parallel: one push to each per round keeps index i on the same
// article. For i = 100 the small one is object 2, type 4, price 1700, income 600.
GameData BigStock() {
    GameData g;
    for (int32_t i = 0; i < 5000; ++i) {
        g.smallObjects.push_back(i % 49);
        g.smallType.push_back(i % 8);
        g.smallPrice.push_back(1000 + i * 7);
        g.smallIncome.push_back(500 + i);
        g.isSmallRepair.push_back(i % 3 == 0);
        g.isSmall.push_back(i % 5 == 0);
        g.bigObjects.push_back((i * 7) % 49);
        g.bigType.push_back((i * 3) % 8);
        g.bigPrice.push_back(25000 + i * 11);
        g.bigIncome.push_back(20000 + i);
        g.isBigRepair.push_back(i % 2 == 0);
        g.isBig.push_back(i % 7 == 0);
    }
    for (int32_t i = 0; i < 49; ++i) g.testArray.push_back(48 - i);
    return g;
}

void BM_SaveStock10k(benchmark::State& state) {
    BenchDir dir;
    qm::Engine::Scope game;
    qm::Log::SetSink(qm::Log::Silent());
    BaseUtils::SetDataDirectory(game.engine(), dir.Path());
    const GameData stock = BigStock();
    for (auto _ : state) BaseUtils::SaveGameData(game.engine(), stock);
    qm::Log::SetSink(nullptr);
}
BENCHMARK(BM_SaveStock10k)->Unit(benchmark::kMillisecond);

void BM_LoadStock10k(benchmark::State& state) {
    BenchDir dir;
    qm::Engine::Scope game;
    qm::Log::SetSink(qm::Log::Silent());
    BaseUtils::SetDataDirectory(game.engine(), dir.Path());
    const GameData stock = BigStock();
    // Saved once, untimed, so that each round has a record to load.
    BaseUtils::SaveGameData(game.engine(), stock);
    for (auto _ : state) {
        // The record passed in is a default one, so 5000 big articles show that the saved stock
        // came back.
        GameData loaded = BaseUtils::LoadGameData(game.engine(), GameData{});
        if (loaded.bigObjects.size() != 5000) state.SkipWithError("stock did not load");
        benchmark::DoNotOptimize(loaded);
    }
    qm::Log::SetSink(nullptr);
}
BENCHMARK(BM_LoadStock10k)->Unit(benchmark::kMillisecond);

}  // namespace
