#include "warehouse/Click.h"

#include <cmath>

#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/Save.h"
#include "data/StockFamily.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/Encounter.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "warehouse/SlotFill.h"
#include "warehouse/SpriteDrag.h"
#include "warehouse/WarehouseBtn.h"

namespace {
using Geometry::kTapTolerance;
constexpr float kCardY = 350.0f;

using ControllerKit::SetShown;
using ControllerKit::SetText;
}  // namespace

void Click::OnMouseDown() {
    qm::Input& input = gameObject()->world().input();
    pressed_ = true;
    pressX_ = input.PointerWorld().x;
    pressOverUi_ = input.IsPointerOverUI();
    uses_->pan.OnMouseDown();
}

void Click::OnMouseDrag() { uses_->pan.OnMouseDrag(); }

void Click::OnMouseUp() {
    uses_->pan.OnMouseUp();
    if (!pressed_) return;
    pressed_ = false;
    const float x = gameObject()->world().input().PointerWorld().x;
    if (!pressOverUi_ && std::fabs(x - pressX_) < kTapTolerance) ClickBtn();
}

void Click::ClickBtn() {
    DataManager* dm = &uses_->data;
    Encounter* mb = &uses_->encounter;
    MainManager* mm = &uses_->main;
    WarehouseBtn* wb = &uses_->storage;
    if (dm->isExist || mb->isBuy) return;

    // An article always sits in a numbered slot and carries its catalogue index in its name.
    qm::GameObject* slot = transform().parent();
    auto slotNumber = slot ? SlotFill::ParseNumber(slot->name) : std::nullopt;
    auto item = SlotFill::ArticleIndex(gameObject()->name);
    const bool big = specification == Specification::Big;
    StockFamily stock = StockFamily::Of(uses_->save.gameData, big);
    if (!slotNumber || !item || !stock.Has(*slotNumber - 1)) return;
    const int32_t k = *slotNumber - 1;
    const size_t ks = static_cast<size_t>(k);

    ControllerKit::Play("click");
    wb->obj = qm::RefTo(gameObject()->GetComponent<qm::SpriteRenderer>());
    // The card keeps its own selection: the guest's item, type and size are the guest's deal, and a
    // look into the warehouse while a guest waits must leave them as they are.
    mb->sellNum = k;
    mm->index = *item;
    wb->card = {big, k, *item};

    mm->HideFrames();
    mm->ShowFrame(slot->transform().GetChild(0));

    if (index >= 0 && static_cast<size_t>(index) < dm->type.size())
        SetText(mm->selectType, dm->type[static_cast<size_t>(index)]);

    const int32_t catalogueIndex = stock.objects[ks];
    if (catalogueIndex >= 0 && static_cast<size_t>(catalogueIndex) < dm->itemName.size())
        SetText(mm->selectTitle, dm->itemName[static_cast<size_t>(catalogueIndex)]);
    const int32_t value = stock.price[ks];
    mb->sellOutNum = value;
    if (auto text = wb->QuickSellText(value)) SetText(mm->selectSellText, *text);
    SetText(mm->revenuePriceText, PlainDollar(stock.income[ks]));
    SetText(mm->valueText, PlainDollar(value));
    if (auto* card = mm->information.get()) card->transform().SetLocalPosition({0, big ? kCardY : -kCardY, 0});
    // A repaired item, or one whose repair offer was closed, offers the doubled sale instead.
    const bool repaired = stock.repaired[ks];
    SetText(mm->finenessText, repaired ? dm->condition : dm->fineness);
    const bool doubled = repaired || stock.closed[ks];
    SetShown(wb->doubleSell, doubled);
    SetShown(wb->ad, !doubled);

    SetShown(mm->information, true);
    SetShown(mb->information, true);
    SetShown(mb->informationSell, false);
    SetShown(mb->informationSelect, false);
}
