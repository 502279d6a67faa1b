// The repair wheel: a bar of three coloured segments and a pointer sweeping across it; where the
// player stops it decides the repair. Also the card's doubled sell-out.
#include <cmath>
#include <utility>

#include "ads/RewardRequest.h"
#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "data/StockFamily.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/Encounter.h"
#include "shell/EncounterText.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/WarehouseBtn.h"

using EncounterText::Play;
using EncounterText::SetShown;
using EncounterText::SetText;

namespace {
// The bar in the pointer's parent's coordinates.
constexpr float kBarLeft = -287.0f;
// The bar runs from -287 to 298, so a fill of 0.3 ends at 0.3 * 585 - 287 = -111.5. IsWin turns
// fills into borders with these two numbers; they have to match the bar's place and width in the
// scene.
constexpr float kBarLength = 585.0f;
constexpr int32_t kHalfRepair = 10;  // percent a yellow stop adds when the panel is closed

using ControllerKit::ShownSelf;

// price × percent / 100, truncated, worked in 64 bits and kept within what the store holds.
int32_t Raised(int32_t price, int32_t percent) {
    // A price of 12345 at 110 percent gives 1357950, then 13579.5, stored as 13579: the fraction
    // of a cent is dropped, not rounded.
    const int64_t product = static_cast<int64_t>(price) * percent;
    return ClampToMoney(static_cast<int64_t>(std::trunc(static_cast<double>(product) * 0.01)));
}

// Returns an empty string for an unknown language, which SetMessage takes as the sign to keep the
// old text.
std::string OpeningMessage(const Localization& language, int32_t percent) {
    const std::string p = std::to_string(percent);
    switch (EncounterText::Lang(language)) {
        case 0: return "修理100%,价值+" + p + "%";
        case 1: return "Repair 100%,Value +" + p + "%";
        case 2: return "إصلاح 100٪ ، قيمة + " + p + "٪";
        default: return {};
    }
}

std::string SuccessMessage(const Localization& language, int32_t percent) {
    const std::string p = std::to_string(percent);
    switch (EncounterText::Lang(language)) {
        case 0: return "修理成功！价值+" + p + "%";
        case 1: return "Repair successful!Value +" + p + "%";
        case 2: return "تم الإصلاح بنجاح! القيمة +" + p + "%";
        default: return {};
    }
}

// A message for a language the game does not know leaves the line as it was.
void SetMessage(const qm::Ref<qm::Text>& t, const std::string& s) {
    if (!s.empty()) SetText(t, s);
}

}  // namespace

// The names RepairOpen, Again and SellOutDouble lead to the functions that only ask for a video.
// RepairOpenAd, AgainAd and SellOutDoubleAd, which do the work, get no name here.
void WarehouseBtn::RegisterRepair() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    const std::string k = "WarehouseBtn.";
    r.AddOperation(k + "RepairOpen", o, [this] { RepairOpen(); });
    r.AddOperation(k + "Repair", o, [this] { Repair(); });
    r.AddOperation(k + "Again", o, [this] { Again(); });
    r.AddOperation(k + "No", o, [this] { No(); });
    r.AddOperation(k + "Ok", o, [this] { Ok(); });
    r.AddOperation(k + "SellOutDouble", o, [this] { SellOutDouble(); });
    r.Add(k + "repairOpen", o, &repairOpen_);
}

// These three change no state themselves, so a video that brings no reward leaves the card and the
// panel as they were.
void WarehouseBtn::RepairOpen() { RewardRequest::Ask(AdType::Information); }
void WarehouseBtn::Again() { RewardRequest::Ask(AdType::Failure); }
void WarehouseBtn::SellOutDouble() { RewardRequest::Ask(AdType::SellOut); }

// Reorders the caller's vector in place, so each opening starts from the order the last one left.
// Swapping keeps every sprite exactly once, whatever the draws.
void WarehouseBtn::Shuffle(std::vector<qm::SpritePtr>& intArray) {
    auto& random = engine().random;
    const size_t n = std::min<size_t>(3, intArray.size());
    for (size_t i = 0; i < n; ++i) {
        const size_t j = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
        std::swap(intArray[i], intArray[j]);
    }
    for (size_t i = 0; i < n && i < image.size(); ++i)
        if (auto* im = image[i].get()) im->sprite = intArray[i];
    // Two widths of 0.2 to 0.4 leave the third segment between 0.2 and 0.6 of the bar, so no
    // colour can vanish.
    num1 = random.Range(0.2f, 0.4f);
    num2 = random.Range(0.2f, 0.4f);
    // The fills are cumulative because all three images start at the left end. With num1 = 0.3 and
    // num2 = 0.25 they are 1, 0.55 and 0.3: image 2 shows the first 0.3, image 1 the next 0.25,
    // image 0 the rest.
    const float fills[3] = {1.0f, num1 + num2, num1};
    for (size_t i = 0; i < 3 && i < image.size(); ++i)
        if (auto* im = image[i].get()) im->fillAmount = fills[i];
    rotate.Restart();
}

// Opens the panel for the item on the card; the card offers the repair only for an unrepaired item
// whose repair has not been closed.
void WarehouseBtn::RepairOpenAd() {
    MainManager& mm = uses_->main;
    DataManager& dm = uses_->data;
    // A second reward while the panel is open must not reshuffle a bar already in play.
    if (repairOpen_) return;
    StockFamily stock = StockFamily::Of(uses_->save.gameData, card.big);
    const int32_t k = card.stockIndex;
    // The index may have come to mean another article since the card was opened, hence the
    // comparison with card.item. Has(k) must come first, as the other tests index with k.
    if (!stock.Has(k) || stock.objects[static_cast<size_t>(k)] != card.item || stock.closed[static_cast<size_t>(k)] ||
        stock.repaired[static_cast<size_t>(k)])
        return;
    repairOpen_ = true;
    Play("click");
    mm.OpenPanel(mm.repair.get(), mm.repairOpenTween);
    // The pointer wakes with its panel; its sweep has to exist before the bar restarts it.
    gameObject()->world().FlushAwake();
    if (auto* picture = img.get()) {
        const size_t a = static_cast<size_t>(card.item);
        if (card.item >= 0 && a < dm.sellOutArticle.size()) picture->sprite = dm.sellOutArticle[a];
        picture->SetNativeSize();
    }
    SetMessage(repairItem, OpeningMessage(uses_->language, uses_->data.ReadPercentageData()));
    // The last round ended with the failure or success group showing, so all three are set anew.
    SetShown(repair, true);
    SetShown(failure, false);
    SetShown(success, false);
    Shuffle(progress);
}

void WarehouseBtn::Repair() {
    // Once a stop has been judged the repair group is hidden, and further presses do nothing until
    // AgainAd shows it again.
    if (!repairOpen_ || !ShownSelf(repair)) return;
    IsWin();
}

void WarehouseBtn::IsWin() {
    // Paused before the position is read, so the pointer rests where it was judged and AgainAd can
    // resume from there.
    rotate.Pause();
    qm::GameObject* pointer = p.get();
    if (!pointer || image.size() < 3) return;
    const float x = pointer->transform().localPosition().x;
    auto fill = [this](size_t i) { return image[i] ? image[i]->fillAmount : 0.0f; };
    // With fills of 0.3 and 0.55 the borders are b2 = -111.5 and b1 = 34.75. A pointer at -50 lies
    // between them and reads image 1; at 100 it reads image 0.
    const float b2 = fill(2) * kBarLength + kBarLeft;
    const float b1 = fill(1) * kBarLength + kBarLeft;
    // Exactly on a border, or at the very left end, reads the bottom segment.
    size_t under = 0;
    if (kBarLeft < x && x < b2)
        under = 2;
    else if (b2 < x && x < b1)
        under = 1;
    qm::Image* seg = image[under].get();
    Switch(seg && seg->sprite ? seg->sprite->name : std::string());
}

// Yellow shows the same failure as red; only isHalf tells them apart, and No turns it into money
// later. Green must clear it, because Ok runs No first and would otherwise add the 10 percent as
// well.
void WarehouseBtn::Switch(const std::string& spriteName) {
    if (spriteName == "Turntable-red") {
        isHalf = false;
        Failure();
    } else if (spriteName == "Turntable-yellow") {
        isHalf = true;
        Failure();
    } else if (spriteName == "Turntable-green") {
        isHalf = false;
        Success();
    }
}

// Changes only what is shown. The price stays untouched until No, so a retry can still follow.
void WarehouseBtn::Failure() {
    if (const char* m = EncounterText::Pick(uses_->language, "修理失败！", "Repair failed!", "فشل الإصلاح!"))
        SetText(repairItem, m);
    Play("Failure");
    SetShown(repair, false);
    SetShown(failure, true);
    SetShown(success, false);
}

void WarehouseBtn::Success() {
    DataManager& dm = uses_->data;
    SetMessage(repairItem, SuccessMessage(uses_->language, uses_->data.ReadPercentageData()));
    Play("Success");
    if (auto* picture = img.get()) {
        if (card.item >= 0 && static_cast<size_t>(card.item) < dm.sellOutNewArticle.size())
            picture->sprite = dm.sellOutNewArticle[static_cast<size_t>(card.item)];
        picture->SetNativeSize();
        Screens& hb = uses_->screens;
        // Instantiated here rather than through PlayEffect so that the effect appears at the
        // picture's position.
        if (hb.effect.size() > 4)
            if (qm::GameObject* tpl = hb.effect[4].get())
                gameObject()->world().Instantiate(tpl, nullptr, picture->transform().position(), {0, 0, 0});
    }
    SetShown(repair, false);
    SetShown(failure, false);
    SetShown(success, true);
}

void WarehouseBtn::AgainAd() {
    // A retry counts only while the failure group shows; a reward that comes after the panel was
    // closed is ignored.
    if (!repairOpen_ || !ShownSelf(failure)) return;
    SetMessage(repairItem, OpeningMessage(uses_->language, uses_->data.ReadPercentageData()));
    SetShown(repair, true);
    SetShown(failure, false);
    SetShown(success, false);
    // Play resumes the paused sweep over the same segments, without Shuffle. The next stop on a
    // colour sets isHalf anew, so a yellow given up for a retry is not kept.
    rotate.Play();
}

void WarehouseBtn::No() {
    MainManager& mm = uses_->main;
    Encounter& mb = uses_->encounter;
    if (!repairOpen_) return;
    // Cleared before the panel starts to shrink, so a second tap on No or Ok returns early and the
    // price is raised once.
    repairOpen_ = false;
    Play("click");
    mm.ClosePanel(mm.repairCloseTween);
    SetShown(doubleSell, true);
    SetShown(ad, false);
    StockFamily stock = StockFamily::Of(uses_->save.gameData, card.big);
    const int32_t k = card.stockIndex;
    if (!stock.Has(k)) return;
    const int32_t old = stock.price[static_cast<size_t>(k)];
    // A yellow stop turns 2000 cents into 2200; otherwise the price is passed on unchanged, and
    // the ledger call below is still made.
    const int32_t raised = isHalf ? Raised(old, 100 + kHalfRepair) : old;
    // The stock's value grows by what the item's value grew.
    Ledger::Repair(card.big, k, raised, false, true);
    if (isHalf) {
        if (auto text = QuickSellText(raised)) SetText(mm.selectSellText, *text);
        // OpenSellOutPanel sells for this amount, not for the stock price, so it has to follow
        // each change of the price.
        mb.sellOutNum = raised;
        SetText(mm.valueText, PlainDollar(raised));
    }
}

void WarehouseBtn::Ok() {
    MainManager& mm = uses_->main;
    Encounter& mb = uses_->encounter;
    DataManager& dm = uses_->data;
    // Tested before No, which clears repairOpen_.
    if (!repairOpen_ || !ShownSelf(success)) return;
    // Closes the panel and books the closing at the old price, isHalf being false after green. The
    // price is therefore read only afterwards, and the second booking sets the raised one.
    No();
    StockFamily stock = StockFamily::Of(uses_->save.gameData, card.big);
    const int32_t k = card.stockIndex;
    if (!stock.Has(k)) return;
    const size_t ks = static_cast<size_t>(k);
    const int32_t old = stock.price[ks];
    // The percentage is a gain on top of the full price: a stored 50 makes 150 percent, so 2000
    // cents become 3000.
    const int32_t raised = Raised(old, SatAdd(uses_->data.ReadPercentageData(), 100));
    Ledger::Repair(card.big, k, raised, true, false);
    if (auto text = QuickSellText(raised)) SetText(mm.selectSellText, *text);
    mb.sellOutNum = raised;
    const int32_t item = stock.objects[ks];
    if (auto* sr = obj.get())
        if (item >= 0 && static_cast<size_t>(item) < dm.newArticle.size())
            sr->sprite = dm.newArticle[static_cast<size_t>(item)];
    SetText(mm.valueText, PlainDollar(raised));
    SetText(mm.finenessText, dm.condition);
}

void WarehouseBtn::SellOutDoubleAd() {
    MainManager& mm = uses_->main;
    Encounter& mb = uses_->encounter;
    // Only for the item on the card while browsing, not for a buyer's sale.
    if (!ShownSelf(mm.information) || !ShownSelf(mb.information) || mb.isBuy) return;
    // OpenSellOutPanel makes this test too, but only after the doubling; without it here an item
    // no longer in stock would leave a doubled amount behind and no panel.
    if (!StockFamily::Of(uses_->save.gameData, card.big).Has(card.stockIndex)) return;
    Play("click");
    // Only the asking amount doubles, say 1500 to 3000; the stock price stays. It must happen
    // before the panel opens, which computes the profit and fixes saleAmount_ from it.
    mb.sellOutNum = SatMul(mb.sellOutNum, 2);
    OpenSellOutPanel();
}
