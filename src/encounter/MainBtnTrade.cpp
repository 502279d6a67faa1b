// Trading at the counter: a seller's offer and its purchase, the purchase card in the warehouse,
// and serving a buyer from the stock up to the buyer's cash flying onto the counter.
#include "cash/Money.h"
#include "cash/MoneyMove.h"
#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/EncounterText.h"
#include "shell/GameCamera.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/Bg.h"
#include "warehouse/WarehouseBtn.h"

using EncounterText::Pick;
using EncounterText::Play;
using EncounterText::SetShown;
using EncounterText::SetText;

namespace {

constexpr float kCardShelfY = -350.0f;  // the card over the floor half while a shelf item is selected
constexpr float kCardFloorY = 350.0f;
constexpr int kCopySuffix = 7;  // "(Clone)"

using ControllerKit::At;
using ControllerKit::Dis;
using ControllerKit::Lacks;

// Passes null through, so a chain such as Parent(Parent(Parent(x))) needs no check between its
// steps.
qm::GameObject* Parent(qm::GameObject* g) { return g ? g->transform().parent() : nullptr; }

// Brings a room into view: its stop in the pan list is one before its place among the root's children.
void ShowRoom(const Screens& hb, qm::GameObject* room) {
    qm::GameObject* root = hb.warehouse.get();
    if (!room || !root || Parent(room) != root) return;
    int s = room->transform().GetSiblingIndex();
    if (s < 1 || static_cast<size_t>(s) > hb.posArray.size()) return;
    qm::Vec3 p = root->transform().position();
    root->transform().SetPosition({hb.posArray[static_cast<size_t>(s - 1)], 0, p.z});
}

void PlaceCard(const MainManager& mm, float y) {
    if (qm::GameObject* card = mm.information.get()) {
        card->transform().SetLocalPosition({0, y, 0});
        card->SetActive(true);
    }
}

}  // namespace

// ---- a seller's offer ----

void MainBtn::Buy() {
    DataManager& dm = uses_->data;
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    Money& m = uses_->money;
    DrawItem();
    LayItem();
    ShowBtn();
    if (hb.mode != Mode::Warehouse) ShowGroup(3);
    ShowHead();
    if (item != GuestKind::SpecialOffer) {
        if (!dm.giveMoney.empty())
            m.finallyMoney =
                dm.giveMoney[static_cast<size_t>(engine().random.Range(0, static_cast<int>(dm.giveMoney.size())))];
    } else {
        m.finallyMoney = At(dm.vipGiveMoney, articleNum);
    }
    SetText(mm.thievesText, PlainDollar(m.finallyMoney));
    ShowBubble(2);
    SetShown(mm.discount, true);
    hb.Message();
    ShowPanels(false, true, false);
}

void MainBtn::Accept() {
    DataManager& dm = uses_->data;
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    Money& m = uses_->money;
    // Not while the warehouse is already open for this guest or the deal is decided.
    if (!AtCounter() || hb.isDie || hb.mode == Mode::Warehouse || !deal.Open()) return;
    Play("click");
    qm::World& w = gameObject()->world();
    if (item == GuestKind::Buyer) {
        deal.Serve();
        hb.OpenWarehouseMain();
        w.StartCoroutine(weak_from_this(), SelectItemsTask());
        return;
    }
    if (dm.ReadCoinData() < m.finallyMoney) {
        hb.WatchAdFor(Need::Seller, m.finallyMoney);
        return;
    }
    qm::GameObject* art = article.get();
    if (!art) return;
    int tag = 0;
    if (EncounterText::ParseInt(art->tag, tag)) tagNum = tag;
    hb.isDie = true;
    deal.Pay();
    if (const char* label = Pick(uses_->language, "找零：", "Change：", "يتغيرون：")) SetText(mm.total, label);
    SetText(mm.num, "$" + PlainDollar(m.finallyMoney));
    mm.isBuy = true;
    Play("cashier");
    qm::Ref<qm::GameObject> artRef = art->ref();
    // The movements may end after the scene is gone: they find the controllers again.
    qm::DOMoveY(*art, -15.0f, 0.5f).SetEase(qm::Ease::Linear).OnComplete([artRef, &w] {
        if (auto* a = artRef.get()) w.Destroy(a);
        Screens* h = Screens::Instance;
        qm::GameObject* main = h ? h->main.get() : nullptr;
        if (Lacks({{"HomeBtn", h}, {"HomeBtn.main", main}})) return;
        qm::DOMoveY(*main, -Dis(), 0.5f).OnComplete([] {
            if (MainManager* mgr = MainManager::Instance)
                if (auto* box = mgr->box.get()) box->enabled = true;
            if (Money* mo = Money::Instance) Prefs::SetInt("Dib", mo->finallyMoney);
        });
    });
    WarehouseBtn& wb = uses_->storage;
    SetShown(wb.warehouseMain, false);
    ShowBtn();
    ShowHead();
    mm.Hide();
    SetShown(hb.decorationBtn, false);
}

void MainBtn::GiveChangeAni() {
    // The purchase is booked: it is the last entry of its family until something is sold or given.
    boughtIndex_ = -1;
    if (const Screens& hb = uses_->screens; hb.size == Size::Small || hb.size == Size::Big) {
        boughtBig_ = hb.size == Size::Big;
        const auto& objects = boughtBig_ ? uses_->save.gameData.bigObjects : uses_->save.gameData.smallObjects;
        if (!objects.empty() && objects.back() == articleNum) boughtIndex_ = static_cast<int32_t>(objects.size()) - 1;
    }
    gameObject()->world().StartCoroutine(weak_from_this(), GiveChangeAniTask());
}

void MainBtn::StockRemoved(bool big, int32_t k) {
    if (boughtIndex_ < 0 || big != boughtBig_ || k > boughtIndex_) return;
    boughtIndex_ = k == boughtIndex_ ? -1 : boughtIndex_ - 1;
}

qm::Task MainBtn::GiveChangeAniTask() {
    guestLeaving_ = true;
    co_await qm::Wait(2.0);
    Screens& hb = uses_->screens;
    SetShown(hb.decorationBtn, false);
    ClearCounter();
    if (auto* a = animator.get()) a->SetTrigger("walk");
    ShowPanels(true, false, false);
    qm::GameObject* g = CounterFigure();
    if (!g) {
        Warehouse();
        co_return;
    }
    co_await qm::DOMoveX(*g, num == 1 ? Geometry::kOffStageX : -Geometry::kOffStageX, 3.0f).SetEase(qm::Ease::Linear);
    Warehouse();
}

// The purchase card: the new item in its room with the offer to sell it on at its valuation.
void MainBtn::Warehouse() {
    DataManager& dm = uses_->data;
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    WarehouseBtn& wb = uses_->storage;
    if (qm::GameObject* g = CounterFigure()) gameObject()->world().Destroy(g);
    SetShown(wb.warehouseMain, false);
    // Only this way back goes on with the cycle, also when the player was already in the warehouse.
    SetShown(wb.backMain, false);
    SetShown(wb.backWarehouse, true);
    mm.Hide();
    // Storage shows no daily gift, however it was reached: on short screens its place there is the
    // top shelf's. The way back brings it back.
    SetShown(hb.sign, false);
    hb.Warehouse();

    const GameData& gd = uses_->save.gameData;
    const int32_t value = At(dm.valuation, articleNum);
    if (hb.size == Size::Small || hb.size == Size::Big) {
        const bool big = hb.size == Size::Big;
        const auto& objects = big ? gd.bigObjects : gd.smallObjects;
        const auto& types = big ? gd.bigType : gd.smallType;
        const auto& paid = big ? gd.bigIncome : gd.smallIncome;
        const auto& frames = big ? mm.bigFrame : mm.frame;
        const int64_t perRoom = big ? 4 : 8;
        const int32_t k = boughtIndex_;
        const int32_t rooms = WarehouseBtn::WarehouseCount() - 1;
        // Sold in storage while its seller walked out: there is no item left for the card to show.
        if (big != boughtBig_ || k < 0 || static_cast<size_t>(k) >= objects.size() ||
            objects[static_cast<size_t>(k)] != articleNum) {
            qm::Log::Info("the bought item is no longer in stock: no purchase card");
            return;
        }
        const int32_t n = k + 1;  // the bought item's place, counted from 1
        const bool noSlot = n > perRoom * rooms;
        if (noSlot) {
            if (qm::GameObject* root = hb.warehouse.get(); root && !hb.posArray.empty()) {
                qm::Vec3 p = root->transform().position();
                root->transform().SetPosition({hb.posArray.back(), 0, p.z});
            }
            mm.OpenPanel(mm.expansion.get(), mm.expansionOpenTween);
        }
        sellOutNum = value;
        sellNum = n - 1;
        mm.index = objects[static_cast<size_t>(n - 1)];
        wb.card = {big, n - 1, mm.index};
        // Without a slot there is nothing to show the item in; the expansion panel speaks for it.
        if (noSlot) return;
        qm::GameObject* frame = At(frames, n - 1).get();
        qm::GameObject* slot = Parent(frame);
        if (slot && slot->transform().childCount() > 1)
            if (auto* sr = slot->transform().GetChild(1)->GetComponent<qm::SpriteRenderer>())
                wb.obj = sr->ref<qm::SpriteRenderer>();
        mm.ShowFrame(frame);
        SetText(mm.selectType, EncounterText::TypeName(uses_->data, types[static_cast<size_t>(n - 1)]));
        SetText(mm.revenuePriceText, PlainDollar(paid[static_cast<size_t>(n - 1)]));
        if (qm::GameObject* card = mm.information.get())
            card->transform().SetLocalPosition({0, big ? kCardFloorY : kCardShelfY, 0});
        SetShown(wb.doubleSell, false);
        SetShown(wb.ad, true);
    }
    SetText(mm.selectTitle, EncounterText::ItemName(uses_->data, articleNum));
    if (auto q = uses_->storage.QuickSellText(value)) SetText(mm.selectSellText, *q);
    SetText(mm.finenessText, dm.fineness);
    SetText(mm.valueText, PlainDollar(value));
    SetShown(mm.information, true);
    SetShown(information, true);
    SetShown(informationSell, false);
    SetShown(informationSelect, false);
    qm::GameObject* picked = wb.obj ? wb.obj->gameObject() : nullptr;
    parent = {};
    if (qm::GameObject* room = Parent(Parent(Parent(picked)))) {
        parent = room->ref();
        ShowRoom(uses_->screens, room);
    }
}

// ---- serving a buyer ----

qm::Task MainBtn::SelectItemsTask() {
    co_await qm::Wait(1.5);
    // The curtain's two steps each end on a frame, so with uneven frames it can still be up when
    // the wait is over: the stock is searched once the storage is shown, never before.
    auto curtainUp = [this] {
        MainManager& mm = uses_->main;
        return mm.cutscenes && mm.cutscenes->gameObject()->activeSelf();
    };
    while (curtainUp()) co_await qm::NextFrame{};
    SelectItems();
}

void MainBtn::SelectItems() {
    DataManager& dm = uses_->data;
    MainManager& mm = uses_->main;
    index = 0;
    existed.clear();
    obj.clear();
    isType.clear();
    const std::string wanted = std::to_string(typeNum);
    for (auto& roomRef : bg) {
        Bg* room = roomRef.get();
        if (!room) continue;
        for (auto& artRef : room->obj) {
            qm::GameObject* art = artRef.get();
            if (!art || art->isDestroyed() || art->tag != wanted) continue;
            qm::GameObject* slot = Parent(art);
            qm::GameObject* group = Parent(slot);
            int slotNumber = 0, catalogue = 0;
            if (!slot || !group || art->name.size() <= kCopySuffix ||
                !EncounterText::ParseInt(slot->name, slotNumber) ||
                !EncounterText::ParseInt(art->name.substr(0, art->name.size() - kCopySuffix), catalogue))
                continue;
            existed.push_back(slotNumber - 1);
            obj.push_back(catalogue);
            isType.push_back(group->name != "small");
        }
    }
    if (!existed.empty()) {
        UpdateInformation();
        SetShown(information, false);
        SetShown(informationSell, true);
        SetShown(informationSelect, true);
        qm::Log::Info("有");
        return;
    }
    dm.isExist = true;
    if (const char* none =
            Pick(uses_->language, "没有该类型物品", "No items of this type", "لا توجد عناصر من هذا النوع"))
        SetText(selectText, none);
    for (auto* t : {&mm.selectTitle, &mm.selectType, &mm.finenessText, &mm.revenuePriceText, &mm.valueText})
        SetText(*t, "");
    SetShown(information, false);
    SetShown(informationSell, false);
    SetShown(informationSelect, true);
    qm::Log::Info("没有");
    PlaceCard(uses_->main, kCardShelfY);
}

void MainBtn::UpdateInformation() {
    DataManager& dm = uses_->data;
    MainManager& mm = uses_->main;
    if (index < 0 || static_cast<size_t>(index) >= existed.size() || existed.size() != obj.size() ||
        existed.size() != isType.size())
        return;
    const size_t i = static_cast<size_t>(index);
    const int32_t k = existed[i];
    const bool big = isType[i];
    isBuy = true;
    mm.index = obj[i];
    sellNum = k;
    // The price the buyer agreed to, doubled if the player took the double offer.
    const int32_t offer = uses_->money.finallyMoney;
    sellOutNum = offer;
    SetText(selectText, EncounterText::TypeName(uses_->data, typeNum) + " " + std::to_string(index + 1) + "/" +
                            std::to_string(existed.size()));
    uses_->main.HideFrames();
    qm::GameObject* frame = At(big ? mm.bigFrame : mm.frame, k).get();
    // The match's family is the card's; HomeBtn.size stays the guest's.
    WarehouseBtn& wb = uses_->storage;
    wb.card = {big, k, obj[i]};
    mm.ShowFrame(frame);
    qm::GameObject* room = Parent(Parent(Parent(frame)));
    parent = room ? room->ref() : qm::Ref<qm::GameObject>();
    PlaceCard(uses_->main, big ? kCardFloorY : kCardShelfY);
    ShowRoom(uses_->screens, room);
    SetText(mm.selectTitle, EncounterText::ItemName(uses_->data, obj[i]));
    SetText(mm.selectType, EncounterText::TypeName(uses_->data, typeNum));
    if (auto q = uses_->storage.QuickSellText(offer)) SetText(sellText, *q);
    const GameData& gd = uses_->save.gameData;
    const auto& repaired = big ? gd.isBigRepair : gd.isSmallRepair;
    const auto& paid = big ? gd.bigIncome : gd.smallIncome;
    const auto& worth = big ? gd.bigPrice : gd.smallPrice;
    if (k >= 0 && static_cast<size_t>(k) < paid.size() && static_cast<size_t>(k) < worth.size() &&
        static_cast<size_t>(k) < repaired.size()) {
        SetText(mm.finenessText, repaired[static_cast<size_t>(k)] ? dm.condition : dm.fineness);
        SetText(mm.revenuePriceText, PlainDollar(paid[static_cast<size_t>(k)]));
        SetText(mm.valueText, PlainDollar(worth[static_cast<size_t>(k)]));
    }
}

void MainBtn::Left() {
    DataManager& dm = uses_->data;
    if (dm.isExist) return;
    Play("click");
    if (index > 0) {
        --index;
        UpdateInformation();
    }
}

void MainBtn::Right() {
    DataManager& dm = uses_->data;
    if (dm.isExist) return;
    Play("click");
    if (static_cast<size_t>(index) + 1 < existed.size()) {
        ++index;
        UpdateInformation();
    }
}

void MainBtn::Return() {
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    Money& m = uses_->money;
    if (const char* label = Pick(uses_->language, "合计：", "Total：", "مجموع:")) SetText(mm.total, label);
    SetText(mm.num, "$0.00");
    mm.isBuy = false;
    m.GenerateMoney();
    qm::GameObject* main = hb.main.get();
    if (Lacks({{"HomeBtn.main", main}})) return;
    qm::DOMoveY(*main, -Dis(), 0.5f).OnComplete(qm::RefTo(this), [](MainBtn& self) {
        Money& mo = self.uses_->money;
        self.BanknoteMove();
        for (auto* list : {&mo.specie1, &mo.specie2, &mo.specie3, &mo.specie4, &mo.specie5}) self.SpecieMove(*list);
    });
}

void MainBtn::BanknoteMove() {
    gameObject()->world().StartCoroutine(weak_from_this(), MoveList(uses_->money.banknote, true));
}

void MainBtn::SpecieMove(std::vector<qm::Ref<qm::GameObject>> list) {
    gameObject()->world().StartCoroutine(weak_from_this(), MoveList(std::move(list), false));
}

// The list is taken by value: the coroutine keeps its own copy across the waits, so changes to
// Money's lists meanwhile can't upset the loop.
qm::Task MainBtn::MoveList(std::vector<qm::Ref<qm::GameObject>> list, bool enableLast) {
    for (auto& piece : list) {
        if (qm::GameObject* g = piece.get())
            if (auto* mv = g->GetComponent<MoneyMove>()) mv->Move();
        // The pause follows every entry, even one whose object is gone. Ten banknotes therefore
        // take about a second, and the collider is enabled only after that.
        co_await qm::Wait(0.1);
    }
    // The top of the banknote pile, the one created last, is the first to be picked up.
    if (enableLast && !list.empty())
        if (qm::GameObject* g = list.back().get())
            if (auto* c = g->GetComponent<qm::Collider2D>()) c->enabled = true;
}
