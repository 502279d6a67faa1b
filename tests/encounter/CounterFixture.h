#pragma once
// A game booted to the home screen, with the ways the encounter tests bring a guest of a chosen
// kind to the counter and look at what the player sees and hears.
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
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "shell/AudioManager.h"
#include "shell/GameCamera.h"
#include "shell/MainManager.h"
#include "support/GameStates.h"
#include "support/Harness.h"
#include "support/NextGuest.h"

class CounterTest : public ::testing::Test {
protected:
    // Guests of the figure list by what they are (entry 13 is the robber, 7 a thief, 0 a boy, 1 a girl).
    static constexpr int kBoy = 0, kGirl = 1, kThief = 7, kRobber = 13;

    void SetUp() override { h.Boot(); }

    MainBtn& mb() { return *MainBtn::Instance; }
    MainManager& mm() { return *MainManager::Instance; }
    HomeBtn& hb() { return *HomeBtn::Instance; }
    DataManager& dm() { return *DataManager::Instance; }
    GameData& stock() { return Save::Instance->gameData; }
    qm::Random& rng() { return h.session().engine().random; }
    float dis() { return GameCamera::Instance->dis; }

    // Starts the day and brings figure `figure` to the counter; unless the figure makes it a robber or
    // a thief, the guest is of `kind`.
    void ArriveAs(int figure, GuestKind kind = GuestKind::SellerOrThief) {
        NextGuestIs(kind);
        h.Do("press-label open_shop");
        mb().randomNumber = figure;  // the counter figure is taken when the street walk ends
        ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 10));
        // Thieves and robbers are known by their figure: no kind is drawn for them.
        if (figure != kThief && figure != kRobber) {
            ASSERT_FALSE(mb().nextKindDraw) << "no kind was drawn";
            ASSERT_EQ(mb().item, kind);
        }
        mb().nextKindDraw.reset();
    }

    static bool Shown(const qm::Ref<qm::GameObject>& g) { return g && g->activeInHierarchy(); }
    std::vector<int> ShownIndices(const std::vector<qm::Ref<qm::GameObject>>& list) {
        std::vector<int> out;
        for (size_t i = 0; i < list.size(); ++i)
            if (Shown(list[i])) out.push_back(static_cast<int>(i));
        return out;
    }
    std::vector<std::string> Sounds() { return AudioManager::Instance->SoundPlayer->TakePlayed(); }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    void SetLanguage(int l) { Localization::Instance->languageIsChinese = static_cast<Language>(l); }
    std::string TriggerOf(const qm::Ref<qm::Animator>& a) { return a ? a->lastTrigger : "<none>"; }
    // The current guest figures on the counter strip (the one at the counter, walking in or out).
    int FiguresOnCounter() {
        int n = 0;
        for (auto& ch : hb().main->transform().children())
            if (!ch->isDestroyed() && ch->name.rfind("Guest", 0) == 0) ++n;
        return n;
    }

    Harness h;
};
