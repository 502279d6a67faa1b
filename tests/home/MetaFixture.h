#pragma once
// A game booted to the home screen with the shop's decorations, settings and sign-in at hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Localization.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "home/SignIn.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "shell/AudioManager.h"
#include "shell/MainManager.h"
#include "support/GameStates.h"
#include "support/Harness.h"

class MetaTest : public ::testing::Test {
protected:
    explicit MetaTest(Harness::Setup s = {}) : h(s) {}
    // A game whose calendar opens by itself on a day not yet claimed.
    static Harness::Setup NotSignedIn() {
        Harness::Setup s;
        s.signedInToday = false;
        return s;
    }
    // Starts the game scene with the clock at `now` (the loading screen adds its few seconds).
    void BootAt(const qm::LocalTime& now) {
        h.session().engine().clock.Fix(now);
        h.Boot();
    }
    static qm::LocalTime At(int day, int hour, int minute = 0, int second = 0) {
        return {2026, 12, day, hour, minute, second};
    }
    void ClaimedBefore(int days, const std::string& when) {
        Prefs::SetInt("signNum", days);
        Prefs::SetString("signData", when);
    }

    MainBtn& mb() { return *MainBtn::Instance; }
    MainManager& mm() { return *MainManager::Instance; }
    HomeBtn& hb() { return *HomeBtn::Instance; }
    DataManager& dm() { return *DataManager::Instance; }
    SignIn& si() { return *SignIn::Instance; }
    GameData& stock() { return Save::Instance->gameData; }

    static bool Shown(const qm::Ref<qm::GameObject>& g) { return g && g->activeInHierarchy(); }
    static int CountShown(const std::vector<qm::Ref<qm::GameObject>>& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& g) { return Shown(g); }));
    }
    // Pieces switched on, whether or not their screen shows now.
    static int CountSet(const std::vector<qm::Ref<qm::GameObject>>& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& g) { return g && g->activeSelf(); }));
    }
    std::vector<std::string> Sounds() { return AudioManager::Instance->SoundPlayer->TakePlayed(); }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    static std::string TextOf(const qm::Ref<qm::Text>& t) { return t ? t->text : "<none>"; }
    // The drawer counts, largest denomination first.
    static std::vector<int32_t> Drawer() {
        std::vector<int32_t> out;
        for (const auto& k : DataManager::DrawerKeys()) out.push_back(Prefs::GetInt(k));
        return out;
    }
    static void SetDrawer(const std::vector<int32_t>& counts) {
        const auto& keys = DataManager::DrawerKeys();
        for (size_t i = 0; i < keys.size() && i < counts.size(); ++i) Prefs::SetInt(keys[i], counts[i]);
    }
    // Walks the first guest in, so the counter opens and shows its decorations.
    void OpenCounter() {
        h.Do("press-label open_shop");
        ASSERT_TRUE(h.RunUntil([this] { return Shown(hb().main); }, 5));
    }
    // Warnings and errors written to the log from now on.
    std::vector<std::string>& CaptureLog() {
        qm::Log::SetSink([this](qm::Log::Level, std::string_view line) { log_.emplace_back(line); });
        return log_;
    }
    int LogLinesWith(const std::string& s) const {
        return static_cast<int>(std::count_if(log_.begin(), log_.end(),
                                              [&](const std::string& l) { return l.find(s) != std::string::npos; }));
    }

    Harness h;
    std::vector<std::string> log_;
};
