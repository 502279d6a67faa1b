#pragma once
// A game booted into the game scene on a memory store, driven through its script driver, and a
// warehouse stocked with many articles: what the frame and storage benchmarks start from.
#include <time.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "data/StockFamily.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    std::unique_ptr<GameSession> session;
    std::unique_ptr<ScriptDriver> driver;
    std::ostringstream out;

    // settled: a player seen before, English, today's sign-in claimed, so that no calendar opens
    // over the screen.
    explicit Game(bool settled = false) {
        qm::Log::SetSink(qm::Log::Silent());
        auto dir = std::filesystem::temp_directory_path() / "quill-bench-frames";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GameSession::Config c;
        c.dataDir = dir.string();
        c.memoryStore = true;
        c.seed = 1;
        c.now = qm::LocalTime{2026, 12, 23, 10, 0, 0};
        if (settled) c.deviceLanguage = "English";
        std::string err;
        session = GameSession::Create(c, &err);
        if (settled) session->store().SetString("signData", c.now->ToIso());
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
    qm::World& world() { return session->world(); }
    // While timing, the frames' own cost adds up here (the driver's look-ups between frames do not).
    bool timing = false;
    double frameSeconds = 0, longestFrame = 0;
    double frameCpuSeconds = 0;  // the same frames' CPU time on this thread
    void Step() {
        if (!timing) {
            session->Step(kFrame);
            return;
        }
        timespec c0{}, c1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
        auto t0 = std::chrono::steady_clock::now();
        session->Step(kFrame);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
        frameCpuSeconds +=
            static_cast<double>(c1.tv_sec - c0.tv_sec) + static_cast<double>(c1.tv_nsec - c0.tv_nsec) * 1e-9;
        frameSeconds += s;
        longestFrame = std::max(longestFrame, s);
    }
    void StartTiming() {
        timing = true;
        frameSeconds = longestFrame = frameCpuSeconds = 0;
    }
    void Run(double seconds) {
        for (long i = 0; i < static_cast<long>(seconds * 60); ++i) Step();
    }
    std::string error;  // why the last Do failed
    bool Do(const std::string& line) { return driver->Execute(line, error); }
    // The first guest of the day stands at the counter.
    bool GuestAtCounter() {
        if (!Do("press MainBtn.Begin")) return false;
        for (int i = 0; i < 600 && !(MainBtn::Instance && MainBtn::Instance->guestPositive); ++i) Step();
        Run(2.0);  // done walking, waiting for the player
        return MainBtn::Instance && MainBtn::Instance->guestPositive;
    }
};

// N articles in stock, two thirds small and a third big, and as many rooms as they fill (8 shelf and
// 4 floor slots a room).
inline void StockUp(int articles) {
    const int small = articles * 2 / 3, big = articles - small;
    Prefs::SetInt("WarehouseCount", std::max((small + 7) / 8, (big + 3) / 4) + 1);
    GameData& d = Save::Instance->gameData;
    for (int i = 0; i < small; ++i) StockFamily::Of(d, false).Append(i % 19, 0, 1000, 800);
    for (int i = 0; i < big; ++i) StockFamily::Of(d, true).Append(19, 3, 3000, 2000);
}

// Out of the way of the warehouse: the home screen's own controls.
inline void ClearHome(Game& g) {
    for (const char* name : {"Begin", "Sign", "DecorationHomeBtn", "WarehouseHome"})
        if (qm::GameObject* o = g.world().FindByName(name)) o->SetActive(false);
}

// The warehouse in view with N articles.
inline void ShowWarehouse(Game& g, int articles) {
    StockUp(articles);
    ClearHome(g);
    HomeBtn::Instance->Warehouse();
    g.Run(0.5);
}

}  // namespace bench
