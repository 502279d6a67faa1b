#pragma once
// Whole deals at the counter through the player's taps: taking a buyer's cash in, paying out of
// the drawer, trips to the warehouse, and the stock written by hand.
#include "encounter/CounterFixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "data/CatalogueTables.h"
#include "data/Denominations.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "warehouse/WarehouseBtn.h"

class DealTest : public CounterTest {
protected:
    WarehouseBtn& wb() { return *WarehouseBtn::Instance; }

    // Enough of everything that no price or change is out of reach.
    void Funds() {
        Prefs::SetInt("Coin", 1000000);
        for (const std::string& k : Denominations::kKeys) Prefs::SetInt(k, k == "1" ? 200 : 40);
    }
    // An operation run as a stale press would, whether or not its control is shown now.
    static void Call(const std::string& op) { qm::Engine::Get().world->registry().FindOperation(op)(); }
    // The first catalogue item of a type (other than `other`).
    static int FirstOfType(int type, int other = -1) {
        for (int i = 0; i < Catalogue::kItemCount; ++i)
            if (Catalogue::TypeOfItem(i) == type && i != other) return i;
        return -1;
    }

    bool Available(const std::string& kind, const std::string& key) {
        auto fn = qm::Engine::Get().world->registry().FindTarget(kind);
        return fn && fn(key);
    }
    // Taps every piece of the buyer's cash into its compartment, the top banknote first.
    void TakeInAllCash() {
        for (int guard = 0; guard < 200; ++guard) {
            bool tapped = false;
            for (const std::string& key : Denominations::kKeys)
                if (Available("cash", key)) {
                    h.Do("tap cash:" + key);
                    ASSERT_TRUE(h.RunUntil(GameStates::NoCashInFlight(), 1));
                    tapped = true;
                    break;
                }
            if (!tapped) return;
        }
    }
    // Hands out "Dib" from the drawer, largest pieces first.
    void PayOut() {
        for (int guard = 0; guard < 300 && dm().ReadDibData() > 0; ++guard) {
            const int32_t owed = dm().ReadDibData();
            bool tapped = false;
            for (int i = 0; i < Denominations::kCount && !tapped; ++i) {
                const std::string& key = Denominations::kKeys[static_cast<size_t>(i)];
                if (Denominations::kCents[static_cast<size_t>(i)] <= owed && dm().ReadMoneyNumData(key) > 0) {
                    h.Do("tap drawer:" + key);
                    h.Run(0.05);
                    tapped = true;
                }
            }
            ASSERT_TRUE(tapped) << "the drawer cannot pay " << owed;
        }
    }
    int64_t DrawerTotal() {
        int64_t t = 0;
        for (int i = 0; i < Denominations::kCount; ++i)
            t += static_cast<int64_t>(dm().ReadMoneyNumData(Denominations::kKeys[static_cast<size_t>(i)])) *
                 Denominations::kCents[static_cast<size_t>(i)];
        return t;
    }

    // One item of the stock record, appended to its family as a purchase would.
    void Stock(int item, int32_t value, int32_t paid) {
        const bool big = Catalogue::IsBigItem(item);
        GameData& s = stock();
        (big ? s.bigObjects : s.smallObjects).push_back(item);
        (big ? s.bigType : s.smallType).push_back(Catalogue::TypeOfItem(item));
        (big ? s.bigPrice : s.smallPrice).push_back(value);
        (big ? s.bigIncome : s.smallIncome).push_back(paid);
        (big ? s.isBigRepair : s.isSmallRepair).push_back(false);
        (big ? s.isBig : s.isSmall).push_back(false);
    }

    bool InWarehouse() { return Shown(hb().warehouse); }
    // From the counter into the warehouse through the curtain.
    void ToStorage() {
        h.Do("press-label warehouse");
        ASSERT_TRUE(h.RunUntil(
            {"a way back from the warehouse", [&] { return Shown(wb().backMain) || Shown(wb().backWarehouse); }}, 3));
    }
    // The buttons the waiting guest has on the counter.
    std::vector<int> Groups() { return ShownIndices(mm().btn); }
    // The buttons a waiting guest of its kind gets.
    std::vector<int> GroupsOfGuest() {
        qm::GameObject* g = mb().guestPositive.get();
        if (g->CompareTag("Robber")) return {1};
        if (g->CompareTag("Thieves")) return {2, 3};
        // A special offer once taken lies on the counter and is traded like a seller's.
        return {mb().item == GuestKind::SpecialOffer && !mb().article ? 0 : 3};
    }
    bool Paying() { return Prefs::HasKey("Dib") || Prefs::HasKey("Total") || Prefs::HasKey("GivenOut"); }

    // States the deals wait for (Harness::RunUntil).
    Harness::State Owes(int32_t cents) {
        return {std::to_string(cents) + " cents owed at the drawer",
                [this, cents] { return dm().ReadDibData() == cents; }};
    }
    Harness::State OwesSomething() {
        return {"money owed at the drawer", [this] { return dm().ReadDibData() > 0; }};
    }
    Harness::State PaymentDone() {
        return {"the payment done", [this] { return !Paying(); }};
    }
    // The buyer's search in the warehouse has found a match, or (`orNone`) found that there is none.
    Harness::State SearchDone(bool orNone = false) {
        return {orNone ? "the buyer's search done" : "a match for the buyer",
                [this, orNone] { return mb().isBuy || (orNone && dm().isExist); }};
    }
};
