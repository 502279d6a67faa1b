// The guest cycle: bringing guests in, deciding what each one is, refusals, robbers' pay and the
// walk out. The trading flows are in MainBtnTrade.cpp.
#include "encounter/MainBtn.h"

#include <algorithm>
#include <utility>

#include "ads/AdMiddleware.h"
#include "cash/Money.h"
#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/AudioManager.h"
#include "shell/ControllerKit.h"
#include "shell/EncounterText.h"
#include "shell/GameCamera.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"
#include "warehouse/Bg.h"
#include "warehouse/WarehouseBtn.h"

MainBtn* MainBtn::Instance = nullptr;

using EncounterText::Play;
using EncounterText::SetShown;
using EncounterText::SetText;

namespace {

// Index into the figure lists. ChooseFigure forces it while the stored "Robber" flag is 1.
constexpr int kRobberFigure = 13;
constexpr float kCounterX = Geometry::kGuestX;
constexpr float kOffStage = Geometry::kOffStageX;
using Geometry::kStreetY;

using ControllerKit::Dis;
using ControllerKit::Lacks;

// The robber's demand in dollars and its cost in cents, from the robbers met so far.
int64_t RobberDemand(int32_t robbers) { return 200 + 50 * static_cast<int64_t>(robbers); }
// Has to stay at 100 times RobberDemand, because one is shown to the player and the other is
// charged. After 3 robbers the demand is 200 + 150 = 350 dollars and the cost 20000 + 15000 =
// 35000 cents.
int32_t RobberCost(int32_t robbers) { return SatAdd(20000, SatMul(5000, robbers)); }

}  // namespace

void MainBtn::Awake() {
    Instance = this;
    Encounter::Instance = this;
    index = 0;
    RegisterFields();
}

// Has to run before any method that reads uses_, since dereferencing an empty optional is
// undefined. The initialiser is positional, so its order must follow the fields of Uses, which
// hold references and not copies.
void MainBtn::Join(const Crew& crew) {
    uses_.emplace(Uses{crew.main, crew.data, crew.save, crew.money, crew.storage, crew.screens, crew.language});
    manager_ = qm::RefTo(&crew.main);
}

void MainBtn::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Encounter::Instance == this) Encounter::Instance = nullptr;
}

void MainBtn::Update() {
    RefreshStorageGate();
    RefreshCallOff();
}

// Publishes members and operations under "MainBtn." plus a literal name. Each entry holds a
// member's address or a captured this, so the weak owner handle is passed along with it. Renaming
// a member does not change its registered name.
void MainBtn::RegisterFields() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    const std::string p = "MainBtn.";
    // Only the first entry spells out std::pair, because the element type of the list is deduced
    // from it. Every entry of one loop must therefore point to the same member type, which is why
    // objects, texts and integers have a loop each.
    for (auto [name, obj] : {std::pair{"begin", &begin},
                             {"music", &music},
                             {"sound", &sound},
                             {"shock", &shock},
                             {"language", &language},
                             {"shopName", &shopName},
                             {"sell", &sell},
                             {"sharp", &sharp},
                             {"guestPositive", &guestPositive},
                             {"article", &article},
                             {"information", &information},
                             {"informationSell", &informationSell},
                             {"informationSelect", &informationSelect},
                             {"guestBack", &guestBack},
                             {"police", &police},
                             {"parent", &parent},
                             {"storageNote", &storageNote}})
        r.Add(p + name, o, obj);
    for (auto [name, t] : {std::pair{"sellTitle", &sellTitle},
                           {"sellTypeText", &sellTypeText},
                           {"sellFinenessText", &sellFinenessText},
                           {"sellValuationText", &sellValuationText},
                           {"sellValueText", &sellValueText},
                           {"sharpTitle", &sharpTitle},
                           {"sharpValuationText", &sharpValuationText},
                           {"sharpValueText", &sharpValueText},
                           {"selectText", &selectText},
                           {"sellText", &sellText}})
        r.Add(p + name, o, t);
    for (auto [name, v] : {std::pair{"randomNumber", &randomNumber},
                           {"num", &num},
                           {"randomNum", &randomNum},
                           {"articleNum", &articleNum},
                           {"typeNum", &typeNum},
                           {"tagNum", &tagNum},
                           {"sellOutNum", &sellOutNum},
                           {"sellNum", &sellNum},
                           {"money", &money},
                           {"count", &count},
                           {"testArrayNum", &testArrayNum},
                           {"index", &index}})
        r.Add(p + name, o, v);
    r.Add(p + "item", o, &item);
    r.Add(p + "animator", o, &animator);
    r.Add(p + "existed", o, &existed);
    r.Add(p + "obj", o, &obj);
    r.Add(p + "isType", o, &isType);
    r.Add(p + "bg", o, &bg);
    r.Add(p + "isBuy", o, &isBuy);

    r.AddOperation(p + "Begin", o, [this] { Begin(); });
    r.AddOperation(p + "Accept", o, [this] { Accept(); });
    r.AddOperation(p + "Refuse", o, [this] { Refuse(); });
    r.AddOperation(p + "GiveMoney", o, [this] { GiveMoney(); });
    r.AddOperation(p + "Left", o, [this] { Left(); });
    r.AddOperation(p + "Right", o, [this] { Right(); });
    r.AddOperation(p + "CloseDaily", o, [this] { CloseDaily(); });
    RegisterOffers();
    RegisterCallOff();
}

// ---- small scene helpers ----

void MainBtn::ShowBtn() {
    // Despite its name this hides all button groups. Callers clear the row here and then bring
    // back the groups they want with ShowGroup.
    for (auto& g : uses_->main.btn) SetShown(g, false);
}

// Hides all speech bubbles, the counterpart of ShowBtn. ShowBubble then shows the one that fits
// the guest.
void MainBtn::ShowHead() {
    for (auto& g : uses_->main.head) SetShown(g, false);
}

void MainBtn::ShowGroup(int i) {
    MainManager& mm = uses_->main;
    // An index outside the list is ignored, so a scene with fewer groups shows nothing instead of
    // reading past the end.
    if (i >= 0 && static_cast<size_t>(i) < mm.btn.size()) SetShown(mm.btn[static_cast<size_t>(i)], true);
}

void MainBtn::ShowBubble(int i) {
    MainManager& mm = uses_->main;
    if (i >= 0 && static_cast<size_t>(i) < mm.head.size()) SetShown(mm.head[static_cast<size_t>(i)], true);
}

void MainBtn::ShowPanels(bool shopSign, bool sellPanel, bool sharpPanel) {
    SetShown(shopName, shopSign);
    SetShown(sell, sellPanel);
    SetShown(sharp, sharpPanel);
}

void MainBtn::ClearCounter() {
    qm::World& w = gameObject()->world();
    if (qm::GameObject* pack = uses_->money.moneyBackpack.get())
        for (auto& ch : pack->transform().children()) w.Destroy(ch.get());
    if (qm::GameObject* a = article.get()) w.Destroy(a);
}

qm::GameObject* MainBtn::CounterFigure() const { return guestPositive.get(); }

std::optional<Guest> MainBtn::Who() const {
    const qm::GameObject* g = CounterFigure();
    return g ? GuestKinds::Who(*g, item) : std::nullopt;
}

// A figure alone is not enough: guestPositive is already set while the guest walks in and stays
// set while it walks out. The two flags cut the time down to the span between Status and
// RefuseAni.
bool MainBtn::AtCounter() const { return CounterFigure() && !guestComing_ && !guestLeaving_; }

void MainBtn::SettleDeal() {
    deal.Settle();
    MainManager& mm = uses_->main;
    mm.DayCloseDue();
}

// ---- drawing and laying out items ----

void MainBtn::DrawItem() {
    DataManager& dm = uses_->data;
    dm.TestArray();
    const auto& deck = uses_->save.gameData.testArray;
    // With an empty deck testArrayNum and articleNum keep the values of the draw before. Otherwise
    // the draw is a position in the deck and the item is the entry there: with a deck of 4, 9, 2 a
    // draw of 1 gives articleNum 9. The entry is not taken out here.
    if (deck.empty()) return;
    testArrayNum = engine().random.Range(0, static_cast<int>(deck.size()));
    articleNum = deck[static_cast<size_t>(testArrayNum)];
}

// Works on the articleNum left by DrawItem, so the draw has to come first. An index without a
// template leaves the counter as it was.
void MainBtn::LayItem() {
    DataManager& dm = uses_->data;
    Screens& hb = uses_->screens;
    if (articleNum < 0 || static_cast<size_t>(articleNum) >= dm.article.size()) return;
    qm::GameObject* tpl = dm.article[static_cast<size_t>(articleNum)].get();
    if (Lacks({{"DataManager.article", tpl}})) return;
    qm::World& w = gameObject()->world();
    // One item on the counter at a time.
    if (qm::GameObject* old = article.get()) w.Destroy(old);
    // The template's own position serves as an offset: x is taken over as it is, and y is raised
    // by Dis().
    qm::Vec3 at = tpl->transform().localPosition();
    qm::GameObject* copy = w.Instantiate(tpl, hb.main.get(), {at.x, Dis() + at.y, 0}, {0, 0, 0});
    article = copy->ref();
    // The layer of the copy decides the size: 8 is a big item, any other layer a small one.
    hb.size = copy->layer == 8 ? Size::Big : Size::Small;
}

// Sets randomNumber, the index used for both the street and the counter figures, and num, the
// side. A pending robber comes before both the random draw and nextFigure.
void MainBtn::ChooseFigure() {
    DataManager& dm = uses_->data;
    auto& random = engine().random;
    int figures = static_cast<int>(dm.guestBack.size());
    if (Prefs::GetInt("Robber") == 1)
        randomNumber = kRobberFigure;
    else
        randomNumber = random.Range(0, figures);
    // The exchange empties nextFigure even when a pending robber keeps it from being applied, so a
    // preset figure never carries over to a later guest.
    if (std::optional<int32_t> f = std::exchange(nextFigure, std::nullopt); f && Prefs::GetInt("Robber") != 1)
        randomNumber = *f;
    num = random.Range(0, 2);
}

// ---- the cycle ----

void MainBtn::Begin() {
    DataManager& dm = uses_->data;
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    // Not under the day's summary or the arrest report reopened at start-up: closing it comes first.
    if (guestComing_ || guestPositive || mm.isSettlement || mm.reportOpen) return;
    // From here on NextGuest may bring guests; until then it returns without sending for one.
    shopOpen_ = true;
    Play("start");
    SetShown(begin, false);
    SetShown(hb.decorationHomeBtn, false);
    SetShown(hb.sign, false);
    WarehouseBtn& wb = uses_->storage;
    SetShown(wb.warehouseHome, false);
    if (mm.showBtn.size() > 1) SetShown(mm.showBtn[1], false);
    ChooseFigure();
    if (randomNumber < 0 || static_cast<size_t>(randomNumber) >= dm.guestBack.size()) return;
    qm::GameObject* tpl = dm.guestBack[static_cast<size_t>(randomNumber)].get();
    if (Lacks({{"DataManager.guestBack", tpl}})) return;
    // Set only after the figure has been found, so the early returns above do not leave a guest
    // marked as on its way. Status clears it once the guest stands at the counter.
    guestComing_ = true;
    qm::World& w = gameObject()->world();
    bool fromRight = num == 1;
    qm::GameObject* street = w.Instantiate(tpl, hb.home.get(), {fromRight ? kOffStage : -kOffStage, kStreetY, 0},
                                           {0, fromRight ? 180.0f : 0.0f, 0});
    guestBack = street->ref();
    // The street walk takes three seconds at even speed. FirstGuestIn then reuses the randomNumber
    // and num chosen here, so the same figure appears inside.
    qm::DOMoveX(*street, 0.0f, 3.0f).SetEase(qm::Ease::Linear).OnComplete(qm::RefTo(this), &MainBtn::FirstGuestIn);
}

// The first guest has crossed the street: the counter opens with the guest at it.
void MainBtn::FirstGuestIn() {
    Screens& h = uses_->screens;
    MainManager& m = uses_->main;
    DataManager& d = uses_->data;
    qm::World& world = gameObject()->world();
    SetShown(h.sign, true);
    WarehouseBtn& wb = uses_->storage;
    SetShown(wb.warehouseHome, false);
    SetShown(wb.warehouseMain, true);
    if (m.showBtn.size() > 1) SetShown(m.showBtn[1], true);
    if (qm::GameObject* s = guestBack.get()) world.Destroy(s);
    h.RestoreDecoration();
    SetShown(h.main, true);
    SetShown(h.home, false);
    SetShown(h.warehouse, false);
    SetShown(m.day, true);
    m.Day();
    qm::GameObject* tplFront = d.guestPositive[static_cast<size_t>(randomNumber)].get();
    if (Lacks({{"DataManager.guestPositive", tplFront}})) return;
    // This guest is placed right at the counter without a second walk, which is why Status can
    // follow at once instead of after a tween as in NextGuestTask.
    qm::GameObject* g =
        world.Instantiate(tplFront, h.main.get(), {kCounterX, Dis(), 0}, {0, num == 1 ? 180.0f : 0.0f, 0});
    // Has to be set before Status, which looks for the animator on this figure and lets Item
    // decide by it what the guest is.
    guestPositive = g->ref();
    Status();
}

void MainBtn::NextGuest() {
    // Whatever closed the day's summary, it is closed for good once the next guest is sent for.
    Prefs::DeleteKey("DailyOpen");
    // A summary reopened at start-up closes onto the home screen; the start button opens the shop.
    if (guestComing_ || !shopOpen_) return;
    // Set before the coroutine starts, so another call during its two-second wait returns above
    // and cannot bring a second guest.
    guestComing_ = true;
    gameObject()->world().StartCoroutine(weak_from_this(), NextGuestTask());
}

qm::Task MainBtn::NextGuestTask() {
    // Stays false through the wait, when a guest has been sent for but no figure exists yet;
    // GuestWalkingIn turns true only once the figure is placed.
    walkingIn_ = false;
    co_await qm::Wait(2.0);
    DataManager& dm = uses_->data;
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    mm.Day();
    Play("start");
    ChooseFigure();
    qm::GameObject* tpl = randomNumber >= 0 && static_cast<size_t>(randomNumber) < dm.guestPositive.size()
                              ? dm.guestPositive[static_cast<size_t>(randomNumber)].get()
                              : nullptr;
    if (!tpl) {
        qm::Log::Error("no guest figure " + std::to_string(randomNumber));
        // Without this the flag would stay set and block every later NextGuest call.
        guestComing_ = false;
        co_return;
    }
    // Here num 1 enters from the left, while in the street of Begin it enters from the right, with
    // the same half turn in both. RefuseAniTask sends num 1 out to the right, so a guest who came
    // in here leaves on the far side.
    bool fromLeft = num == 1;
    qm::GameObject* g = gameObject()->world().Instantiate(
        tpl, hb.main.get(), {fromLeft ? -kOffStage : kOffStage, Dis(), 0}, {0, fromLeft ? 180.0f : 0.0f, 0});
    guestPositive = g->ref();
    walkingIn_ = true;
    co_await qm::DOMoveX(*g, kCounterX, 3.0f).SetEase(qm::Ease::Linear);
    Status();
}

// The point where a guest has arrived, reached from both FirstGuestIn and NextGuestTask. It ends
// the walking and leaving states, which makes AtCounter true again, and opens a new offer before
// Item lays out the counter.
void MainBtn::Status() {
    guestComing_ = false;
    walkingIn_ = false;
    guestLeaving_ = false;
    qm::GameObject* g = CounterFigure();
    // Emptied first so that a figure without a child or animator does not keep the one of the
    // guest before. Code that sets a trigger checks the reference for that reason.
    animator = {};
    if (g && g->transform().childCount() > 0)
        if (auto* a = g->transform().GetChild(0)->GetComponent<qm::Animator>()) animator = a->ref<qm::Animator>();
    if (auto* a = animator.get()) a->SetTrigger("idle");
    uses_->screens.isDie = false;
    deal.Offer();
    Item();
    MainManager& mm = uses_->main;
    SetText(mm.num, "");
    SetText(mm.total, "");
}

// Decides what the guest is and sets up buttons, bubble, texts and panels to match. The figure is
// asked first; only a guest it does not name as robber or thief gets a kind from DrawKind.
void MainBtn::Item() {
    DataManager& dm = uses_->data;
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    Money& m = uses_->money;
    qm::GameObject* g = CounterFigure();
    if (!g) return;
    auto& random = engine().random;
    // While the player is in the warehouse the guest is prepared in full except for its button
    // groups, which stay hidden. RestoreGuestButtons supplies them on the way back.
    const bool atCounter = hb.mode != Mode::Warehouse;

    const std::optional<Guest> byFigure = GuestKinds::ByFigure(*g);
    if (byFigure == Guest::Robber) {
        // Stored, so the robber is chosen again, even in a later run, until HandOverToRobber sets
        // it back to 0. This branch leaves item at the previous guest's kind; a robber is known by
        // its figure.
        Prefs::SetInt("Robber", 1);
        ShowBtn();
        ShowHead();
        if (atCounter) ShowGroup(1);
        if (const char* prefix = EncounterText::Pick(uses_->language, "给我<color=#FF544A>\r\n",
                                                     "Give me<color=#FF544A>\r\n", "أعطني<color=#FF544A>\r\n"))
            SetText(mm.robberText,
                    std::string(prefix) + std::to_string(RobberDemand(Prefs::GetInt("RobberNum"))) + "！</color>");
        ShowBubble(1);
        ShowPanels(true, false, false);
        return;
    }
    if (byFigure == Guest::Thief) {
        // The order matters, since LayItem shows the article that DrawItem has just picked.
        DrawItem();
        LayItem();
        item = GuestKind::SellerOrThief;
        ShowBtn();
        if (atCounter) {
            ShowGroup(2);
            ShowGroup(3);
        }
        ShowHead();
        // The price is a random entry of the whole giveMoney list, not the entry of the article on
        // the counter, so a thief's price has no tie to the item's own.
        if (!dm.giveMoney.empty())
            m.finallyMoney = dm.giveMoney[static_cast<size_t>(random.Range(0, static_cast<int>(dm.giveMoney.size())))];
        SetText(mm.thievesText, PlainDollar(m.finallyMoney));
        ShowBubble(2);
        SetShown(mm.discount, true);
        hb.Message();
        ShowPanels(false, false, true);
        return;
    }
    item = DrawKind();
    switch (item) {
        case GuestKind::SpecialOffer:
            ShowBtn();
            if (atCounter) ShowGroup(0);
            ShowHead();
            ShowBubble(0);
            ShowPanels(true, false, false);
            return;
        case GuestKind::Buyer: {
            typeNum = random.Range(0, static_cast<int>(dm.type.size()));
            // The random draw is made even when a preset type replaces it, which keeps the
            // generator's sequence the same. The exchange uses the preset up.
            if (std::optional<int32_t> t = std::exchange(nextTypeDraw, std::nullopt)) typeNum = *t;
            // Nothing is laid on the counter for a buyer. The drawn article only supplies the
            // amounts below, while the type asked for was drawn separately.
            DrawItem();
            ShowBtn();
            if (atCounter) ShowGroup(3);
            ShowHead();
            // The cast turns a negative index into a huge one, so the single upper-bound checks
            // below also catch it, and both amounts fall back to 0.
            const size_t a = static_cast<size_t>(articleNum);
            const int32_t offer = a < dm.giveMoney.size() ? dm.giveMoney[a] : 0;
            if (const char* prefix = EncounterText::Pick(uses_->language, "我想买<color=#FF544A>",
                                                         "I want to buy<color=#FF544A> ", "أريد شراء<color=#FF544A> "))
                SetText(mm.buyText, std::string(prefix) + EncounterText::TypeName(uses_->data, typeNum) +
                                        "</color>\r\n" + PlainDollar(offer));
            m.money = a < dm.collectMoney.size() ? dm.collectMoney[a] : 0;
            m.finallyMoney = offer;
            if (auto* pic = mm.article.get())
                if (typeNum >= 0 && static_cast<size_t>(typeNum) < dm.articleImg.size())
                    pic->sprite = dm.articleImg[static_cast<size_t>(typeNum)];
            ShowBubble(3);
            SetShown(mm.dou, true);
            ShowPanels(true, false, false);
            return;
        }
        case GuestKind::SellerOrThief: Buy(); return;
    }
}

GuestKind MainBtn::DrawKind() {
    int r = engine().random.Range(0, GuestKinds::kDraws);
    // Reads the preset and clears it in one step, so it counts for one guest only. randomNum below
    // records the value used, preset or random.
    if (nextKindDraw) r = *std::exchange(nextKindDraw, std::nullopt);
    randomNum = r;
    return GuestKinds::OfDraw(r);
}

void MainBtn::Refuse() {
    // Once money moves the deal ends at the drawer (or by calling it off), never by a refusal.
    if (!AtCounter() || !deal.Open()) return;
    SendAway();
}

// Unlike Refuse it does not ask whether the deal is still open, because a called-off hand-over
// also ends here, after money has moved.
void MainBtn::SendAway() {
    Screens& hb = uses_->screens;
    if (!AtCounter()) return;
    SettleDeal();
    Play("click");
    // Blocks GiveMoney for the rest of this guest's stay; Status clears it for the next one.
    hb.isDie = true;
    ShowBtn();
    ShowHead();
    if (auto* a = animator.get()) a->SetTrigger("sad");
    // The figure can be dereferenced without a check because AtCounter above has already required
    // one.
    Play(CounterFigure()->CompareTag("boy") ? "sadBoy" : "sadGirl");
    RefuseAni();
}

void MainBtn::RefuseAni() {
    if (guestLeaving_) return;
    // Set before the two-second wait in the task, so AtCounter turns false at once and the guest's
    // buttons stop acting while the figure still stands there.
    guestLeaving_ = true;
    gameObject()->world().StartCoroutine(weak_from_this(), RefuseAniTask());
}

qm::Task MainBtn::RefuseAniTask() {
    co_await qm::Wait(2.0);
    ShowPanels(true, false, false);
    // Comes after the wait, so the money and the item stay on the counter for the two seconds
    // before the guest turns to go.
    ClearCounter();
    if (auto* a = animator.get()) a->SetTrigger("walk");
    qm::GameObject* g = CounterFigure();
    // The walk may end after the scene is gone: it finds the manager again.
    auto afterLeaving = [] {
        if (MainManager* mm = MainManager::Instance) {
            // A guest who was arrested leads to the arrest report, any other to the daily summary
            // step.
            if (mm->isCatch)
                mm->ShowCatch();
            else
                mm->ShowDaily();
        }
    };
    // With no figure left there is no walk whose end could move the game on, so the follow-up runs
    // right away.
    if (!g) {
        afterLeaving();
        co_return;
    }
    qm::Ref<qm::GameObject> figure = g->ref();
    qm::World* w = &gameObject()->world();
    // Num 1 leaves to the right and num 0 to the left. The callback holds a reference to the
    // figure rather than this, and looks again before destroying it, since the figure may be gone
    // by the time the walk ends.
    qm::DOMoveX(*g, num == 1 ? kOffStage : -kOffStage, 3.0f)
        .SetEase(qm::Ease::Linear)
        .OnComplete([figure, w, afterLeaving] {
            afterLeaving();
            if (auto* f = figure.get()) w->Destroy(f);
        });
}

// Pays the robber. A robber that cannot be paid keeps its buttons and stays recorded while a video
// can still earn the difference, one that is only loading included (the coin offer says so); only
// when the network cannot fill does it take the whole balance and go, since nothing else would
// ever move it on.
void MainBtn::GiveMoney() {
    Screens& hb = uses_->screens;
    DataManager& dm = uses_->data;
    qm::GameObject* g = CounterFigure();
    if (!g || !AtCounter() || Who() != Guest::Robber || hb.isDie || !deal.Open()) return;
    Play("click");
    // Read once, so the cents charged and the dollars taken from the drawer come from the same
    // count. HandOverToRobber raises the stored count only at its end.
    const int32_t robbers = Prefs::GetInt("RobberNum");
    const int32_t cost = RobberCost(robbers);
    const int32_t coin = dm.ReadCoinData();
    if (coin < cost) {
        AdMiddleware* ads = AdMiddleware::_adMiddleware;
        if (ads && ads->RewardedVideo() != VideoState::Unavailable) {
            // Returns with the deal unsettled and the robber still recorded, so the same button
            // can be pressed again once the balance covers the cost.
            hb.WatchAdFor(Need::Robber, cost);
            return;
        }
        // A negative balance counts as 0, so the robber never adds money. With a cost of 30000 and
        // a balance of 12345 he leaves with 12345 cents, which is 123.45 dollars from the drawer.
        const int32_t taken = std::max<int32_t>(coin, 0);
        HandOverToRobber(taken, static_cast<double>(taken) * 0.01);
        return;
    }
    HandOverToRobber(cost, static_cast<double>(RobberDemand(robbers)));
}

void MainBtn::HandOverToRobber(int32_t cents, double dollars) {
    Screens& hb = uses_->screens;
    // Ends the forced choice in ChooseFigure, so the next guest is drawn at random again.
    Prefs::SetInt("Robber", 0);
    hb.isDie = true;
    SettleDeal();
    EncounterText::SpawnEffect(uses_->screens, 1);
    Play("coinUp");
    Ledger::Robbery(cents);
    WarehouseBtn& wb = uses_->storage;
    wb.TakeOut(dollars);
    // Comes after the robbery has been booked, so that the display is refreshed from the reduced
    // balance.
    hb.RefreshCoin();
    ShowBtn();
    ShowHead();
    RefuseAni();
    // Counts a robber who took less than he asked for as well. Each one raises the next demand by
    // 50 dollars: the first asks for 200, the second for 250.
    Prefs::SetInt("RobberNum", SatAdd(Prefs::GetInt("RobberNum"), 1));
}

void MainBtn::CloseDaily() {
    MainManager& mm = uses_->main;
    // The close button stays tappable while the panel shrinks; only the first tap counts.
    if (!mm.isSettlement) return;
    Play("click");
    // The day is closed in the ledger before NextGuest, so the next guest belongs to the new day.
    Ledger::CloseDay();
    // Cleared before the panel starts to close, which is what makes the check above stop a second
    // tap from closing another day.
    mm.isSettlement = false;
    mm.ClosePanel(mm.dailyCloseTween);
    NextGuest();
}
