/*
 * Gives each warehouse test a booted game, shortcuts to the singletons it drives, and helpers that
 * write stock records and read the resulting view back. A test normally fills the lists with
 * AddSmall and AddBig, calls Show to build the view, then sends gestures and inspects slots,
 * frames and the card. Press, MoveTo and Release each turn a world point into screen space, queue
 * one event and run one frame, so consecutive calls land in consecutive frames.
 */
#pragma once
// A booted game with the stock set up directly, and pointer gestures in world units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shell/MainManager.h"
#include "support/GameStates.h"
#include "support/Harness.h"
#include "warehouse/PutOnTheFloor.h"
#include "warehouse/PutOnTheShelf.h"
#include "warehouse/SpriteDrag.h"
#include "warehouse/WarehouseBtn.h"

class WarehouseTest : public ::testing::Test {
protected:
    void SetUp() override { h.Boot(); }

    GameData& stock() { return Save::Instance->gameData; }
    HomeBtn& hb() { return *HomeBtn::Instance; }
    MainManager& mm() { return *MainManager::Instance; }
    MainBtn& mb() { return *MainBtn::Instance; }
    WarehouseBtn& wb() { return *WarehouseBtn::Instance; }
    qm::GameObject& root() { return *hb().warehouse.get(); }
    qm::Input& input() { return h.world().input(); }

    // Entry n of these six lists describes the same article, so one value goes into each of them.
    // Amounts are in hundredths: a price of 1500 shows as 15 on the card.
    void AddSmall(int32_t item, int32_t price = 1000, int32_t paid = 800, bool repaired = false, bool closed = false) {
        GameData& d = stock();
        d.smallObjects.push_back(item);
        d.smallType.push_back(0);
        d.smallPrice.push_back(price);
        d.smallIncome.push_back(paid);
        d.isSmallRepair.push_back(repaired);
        d.isSmall.push_back(closed);
    }
    // Same alignment rule as AddSmall, over the six lists for floor articles.
    void AddBig(int32_t item, int32_t price = 3000, int32_t paid = 2000, bool repaired = false, bool closed = false) {
        GameData& d = stock();
        d.bigObjects.push_back(item);
        d.bigType.push_back(3);
        d.bigPrice.push_back(price);
        d.bigIncome.push_back(paid);
        d.isBigRepair.push_back(repaired);
        d.isBig.push_back(closed);
    }
    // The warehouse without the curtain, the way the purchase card reaches it (the home screen's
    // buttons are out of the way by then).
    void Show() {
        for (const char* name : {"Begin", "Sign", "DecorationHomeBtn", "WarehouseHome"})
            if (qm::GameObject* g = h.world().FindByName(name)) g->SetActive(false);
        hb().Warehouse();
        h.Frame();
    }

    // Names of the shelf (or floor) slots holding an article, in row order.
    std::vector<std::string> Filled(bool big) {
        std::vector<std::string> out;
        // An empty slot already has one child, its selection frame, so a second child means that
        // an article stands there.
        auto each = [&](qm::GameObject* group) {
            for (auto& slot : group->transform().children())
                if (slot->transform().childCount() > 1) out.push_back(slot->name);
        };
        // Floor groups are kept in `release` and shelf groups in `put`.
        if (big)
            for (auto& g : mm().release) each(g->gameObject());
        else
            for (auto& g : mm().put) each(g->gameObject());
        return out;
    }
    // Slots count from 1, so slot 2 holds stock entry 1. The result is null if the registry has no
    // finder for the kind.
    qm::GameObject* Article(bool big, int slot) {
        auto find = qm::Engine::Get().world->registry().FindTarget(big ? "big" : "small");
        return find ? find(std::to_string(slot)) : nullptr;
    }
    bool AnyFrameShown() {
        for (auto* list : {&mm().frame, &mm().bigFrame})
            for (auto& f : *list)
                if (f->activeSelf()) return true;
        return false;
    }
    bool CardShown() { return mm().information->activeSelf(); }

    qm::Vec2 Screen(qm::Vec3 world) { return input().WorldToScreen(world); }
    void Press(qm::Vec3 world) {
        input().QueuePress(Screen(world));
        h.Frame();
    }
    void MoveTo(qm::Vec3 world) {
        input().QueueMove(Screen(world));
        h.Frame();
    }
    void Release(qm::Vec3 world) {
        input().QueueRelease(Screen(world));
        h.Frame();
    }
    // The pan position is the x of the row's root: 0 shows the first room, and negative values
    // show rooms further along.
    void SetRootX(float x) { root().transform().SetPosition({x, 0, 0}); }
    float RootX() { return root().transform().position().x; }

    // GoogleTest constructs a new fixture object for every test, so no harness is shared between
    // tests.
    Harness h;
};
