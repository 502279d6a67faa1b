#pragma once
// The counter with the drawer in view, driven through the real input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cash/Money.h"
#include "cash/MoneyMove.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Prefs.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "shell/AudioManager.h"
#include "shell/GameCamera.h"
#include "shell/MainManager.h"
#include "support/GameStates.h"
#include "support/Harness.h"

class CashTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Boot();
        ShowCounter();
    }

    MainManager& mm() { return *MainManager::Instance; }
    Money& money() { return *Money::Instance; }
    DataManager& dm() { return *DataManager::Instance; }
    qm::GameObject& strip() { return *HomeBtn::Instance->main.get(); }
    float dis() { return GameCamera::Instance->dis; }

    // The counter screen instead of the home screen, as after the first guest walked in.
    void ShowCounter() {
        strip().SetActive(true);
        HomeBtn::Instance->home->SetActive(false);
        h.Frame();
    }
    void DrawerUp() { strip().transform().SetPosition({0, -dis(), 0}); }
    // Money is owed at the counter, as after an accepted purchase.
    void StartHandOver(int32_t dib) {
        DrawerUp();
        mm().isBuy = true;
        Prefs::SetInt("Dib", dib);
        mm().box->enabled = true;
    }
    // The buyer's cash laid out and flown into reach, as the selling flow does it.
    void LayOutCash(int32_t cash, int32_t price) {
        money().money = cash;
        money().finallyMoney = price;
        money().GenerateMoney();
        DrawerUp();
        for (qm::GameObject* g : money().Pieces()) g->GetComponent<MoneyMove>()->Move();
        ASSERT_TRUE(h.RunUntil(GameStates::CashLanded(), 1));
    }

    int32_t Count(const std::string& key) { return dm().ReadMoneyNumData(key); }
    std::map<std::string, int32_t> Drawer() {
        std::map<std::string, int32_t> d;
        for (const auto& k : Denominations::kKeys) d[k] = Count(k);
        return d;
    }
    std::string Num() { return mm().num->text; }
    // Sound names played since the last call.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (auto& s : AudioManager::Instance->SoundPlayer->TakePlayed())
            out.push_back(s.rfind("Sound/", 0) == 0 ? s.substr(6) : s);
        return out;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    // Objects directly under the counter strip or the money backpack whose name starts with prefix.
    int CountNamed(qm::GameObject& parent, const std::string& prefix) {
        int n = 0;
        for (auto& ch : parent.transform().children())
            if (!ch->isDestroyed() && ch->name.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    int Backpack() { return CountNamed(*money().moneyBackpack.get(), ""); }
    // Every piece handed out, refused or exchanged has flown off the counter.
    Harness::State CounterClear() {
        return {"no piece left on the counter", [this] { return Backpack() == 0; }};
    }
    qm::GameObject* Target(const std::string& kind, const std::string& arg) {
        auto fn = qm::Engine::Get().world->registry().FindTarget(kind);
        return fn ? fn(arg) : nullptr;
    }

    Harness h;
};
