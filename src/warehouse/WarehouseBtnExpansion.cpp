// The expansion: one more room for a fixed price, and taking money out of the drawer by denomination.
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/Encounter.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/WarehouseBtn.h"

namespace {
constexpr int32_t kPrice = 50000;  // cents: $500 a room
constexpr double kPriceDollars = kPrice / 100.0;
using ControllerKit::Play;
using Geometry::kRoomWidth;
using Geometry::kTapTolerance;
}  // namespace

void WarehouseBtn::ExpansionOpen() {
    Play("click");
    MainManager& mm = uses_->main;
    const float now = gameObject()->world().input().PointerWorld().x;
    if (std::fabs(x - now) < kTapTolerance) mm.OpenPanel(mm.expansion.get(), mm.expansionOpenTween);
}

void WarehouseBtn::ExpansionClose() {
    Play("click");
    MainManager& mm = uses_->main;
    mm.ClosePanel(mm.expansionCloseTween);
}

void WarehouseBtn::Expansion() {
    DataManager& dm = uses_->data;
    Screens& hb = uses_->screens;
    qm::GameObject* root = Root();
    // Only reachable from the warehouse, whose rooms exist by then.
    if (ControllerKit::Lacks({{"HomeBtn.warehouse", root}}) || root->transform().childCount() < 2) return;
    // Not while the counter hands money over: the room's price would leave the drawer in the middle
    // of a payment whose cash has not all come in (the panel can outstay the storage by a moment).
    if (uses_->encounter.deal.StorageClosed()) return;
    // At the limit no room is built, so none is charged.
    if (WarehouseCount() >= kMaxWarehouseCount || root->transform().childCount() >= kMaxWarehouseCount) {
        hb.ShowMessage(engine().localization.Lookup("rooms_full"));
        return;
    }
    if (dm.ReadCoinData() < kPrice) {
        hb.WatchAdFor(Need::Room, kPrice);
        return;
    }
    PlayEffect(1);
    ControllerKit::Play("coinUp");
    Ledger::Expansion(kPrice);
    TakeOut(kPriceDollars);
    hb.RefreshCoin();

    qm::GameObject* room = gameObject()->world().Instantiate(bg.get(), root, root->transform().position(), {0, 0, 0});
    if (!room) return;
    expansionWarehouse = room->ref();
    const int c = root->transform().childCount();
    room->transform().SetLocalPosition({kRoomWidth * static_cast<float>(c - 2), 0, 0});
    // The sign's old stop becomes the new room's; the sign moves one room further.
    if (!hb.posArray.empty()) hb.posArray.pop_back();
    hb.posArray.push_back(-kRoomWidth * static_cast<float>(c - 2));
    hb.posArray.push_back(-kRoomWidth * static_cast<float>(c - 1));
    if (auto* sign = expansion.get())
        sign->transform().SetLocalPosition({kRoomWidth * static_cast<float>(c - 1), 0, 0});
    Prefs::SetInt("WarehouseCount", c);
    UpdateW();
}

void WarehouseBtn::TakeOut(double dollars) {
    coinNum = dollars;
    for (size_t i = 0; i < money.size(); ++i) Deduction(money[i], moneyNum[i]);
    // Short of small pieces, the drawer breaks the smallest larger piece it holds and keeps the
    // change, so it pays exactly what the balance pays.
    const int64_t left = std::llround(std::min(coinNum, 1e15) * 100.0);
    if (left <= 0) return;
    for (int i = Denominations::kCount - 1; i >= 0; --i) {
        if (Denominations::Cents(i) <= left || uses_->data.ReadMoneyNumData(Denominations::Key(i)) <= 0) continue;
        Ledger::TakeOutWithChange(i, static_cast<int32_t>(left));
        coinNum = 0;
        return;
    }
}

void WarehouseBtn::Deduction(const std::string& moneyString, double moneyNumInt) {
    if (!(coinNum > 0)) return;
    const double v = moneyNumInt * 0.01;
    if (!(v > 0) || !std::isfinite(v)) return;  // not a denomination
    int index = -1;
    if (!Denominations::IndexOf(moneyString, index)) return;  // no drawer key
    const int32_t n = uses_->data.ReadMoneyNumData(moneyString);
    // Counted in whole cents: dollar fractions such as 0.05 or 0.01 drift in binary, and a drifted
    // remainder of 0.0099999 would keep the last cent in the drawer.
    const int64_t owed = std::llround(std::min(coinNum, 1e15) * 100.0);
    const int64_t piece = std::llround(moneyNumInt);
    if (piece <= 0) return;
    int64_t left = owed;
    if (owed >= piece * n) {
        left = owed - piece * n;
        Ledger::TakeOut(index, n);
    } else {
        // Never more pieces than still owed: whole pieces only.
        const int64_t pieces = owed / piece;
        num = static_cast<int32_t>(std::min<int64_t>(pieces, std::numeric_limits<int32_t>::max()));
        left = owed - piece * num;
        Ledger::TakeOut(index, num);
    }
    coinNum = static_cast<double>(left) * 0.01;
}
