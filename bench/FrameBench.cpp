// Logic cost of one frame in the game's busy states: a guest waiting at the counter, a buyer's cash
// flying onto the counter, and a warehouse holding many articles (every article carries a collider).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "cash/Money.h"
#include "cash/MoneyMove.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Log.h"
#include "shell/GameCamera.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A game booted into the game scene on a memory store, with a script driver for its controls.
struct Game {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ScriptDriver> driver;
    std::ostringstream out;

    Game() {
        qm::Log::SetSink(qm::Log::Silent());
        auto dir = std::filesystem::temp_directory_path() / "quill-bench-frames";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GameSession::Config c;
        c.dataDir = dir.string();
        c.memoryStore = true;
        c.seed = 1;
        c.now = qm::LocalTime{2026, 12, 23, 10, 0, 0};
        std::string err;
        session = GameSession::Create(c, &err);
        driver = std::make_unique<ScriptDriver>(
            *session, [this] { Step(); }, nullptr, out);
        for (int i = 0; i < 600 && session->world().activeSceneIndex() != 1; ++i) Step();
        Step();
    }
    ~Game() {
        driver.reset();
        session.reset();
        qm::Log::SetSink({});
    }
    void Step() { session->Step(kFrame); }
    void Run(double seconds) {
        for (long i = 0; i < static_cast<long>(seconds * 60); ++i) Step();
    }
    bool Do(const std::string& line) {
        std::string err;
        return driver->Execute(line, err);
    }
    // The first guest of the day stands at the counter.
    bool GuestAtCounter() {
        if (!Do("press MainBtn.Begin")) return false;
        for (int i = 0; i < 600 && !(MainBtn::Instance && MainBtn::Instance->guestPositive); ++i) Step();
        Run(2.0);  // done walking, waiting for the player
        return MainBtn::Instance && MainBtn::Instance->guestPositive;
    }
};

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

// The warehouse in view with N articles, two thirds on shelves and a third on the floor, in as many
// rooms as they fill (8 shelf and 4 floor slots a room).
void ShowWarehouse(Game& g, int articles) {
    const int small = articles * 2 / 3, big = articles - small;
    Prefs::SetInt("WarehouseCount", std::max((small + 7) / 8, (big + 3) / 4) + 1);
    GameData& d = Save::Instance->gameData;
    for (int i = 0; i < small; ++i) {
        d.smallObjects.push_back(i % 19);
        d.smallType.push_back(0);
        d.smallPrice.push_back(1000);
        d.smallIncome.push_back(800);
        d.isSmallRepair.push_back(false);
        d.isSmall.push_back(false);
    }
    for (int i = 0; i < big; ++i) {
        d.bigObjects.push_back(19);
        d.bigType.push_back(3);
        d.bigPrice.push_back(3000);
        d.bigIncome.push_back(2000);
        d.isBigRepair.push_back(false);
        d.isBig.push_back(false);
    }
    for (const char* name : {"Begin", "Sign", "DecorationHomeBtn", "WarehouseHome"})
        if (qm::GameObject* o = g.session->world().FindByName(name)) o->SetActive(false);
    HomeBtn::Instance->Warehouse();
    g.Run(0.5);
}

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
