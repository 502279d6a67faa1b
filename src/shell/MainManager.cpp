/*
 * Runs the main panels, the money compartments' display and the count of days. Start builds an
 * open and a close tween for each panel around one shared dim layer, then shows again an arrest
 * report or day's summary that Prefs still records. OpenPanel and ClosePanel restart those tweens
 * and search movements_ to learn whether another panel still needs the dim. Day advances the guest
 * count in "Level", where each multiple of five closes a day and lets ShowDaily open the summary.
 * Update redraws the compartments when the store behind them changes.
 */
#include "shell/MainManager.h"

#include <stdexcept>

#include "data/AmountText.h"
#include "data/DataManager.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/Encounter.h"
#include "shell/EncounterText.h"

MainManager* MainManager::Instance = nullptr;

void MainManager::Awake() {
    Instance = this;
    RegisterFields();
}

void MainManager::OnDestroy() {
    // Cleared only while it still points here, so an instance that woke later keeps its claim.
    if (Instance == this) Instance = nullptr;
}

void MainManager::Start() {
    // The tweens must exist before anything is reopened, because OpenPanel restarts both the dim's
    // tween and the panel's own.
    InitTween();
    // A report's collect goes on to the day's summary itself.
    if (!ReopenReport()) ReopenDaily();
}

// Records that a summary is owed without showing it, at guests 5, 10, 15 and so on; ReopenDaily
// finds the record at the next start. Level 0 is ruled out separately, since 0 % 5 is 0 as well.
void MainManager::DayCloseDue() {
    const int32_t level = Prefs::GetInt("Level");
    if (level > 0 && level % 5 == 0) Prefs::SetInt("DailyOpen", 1);
}

// Returns true only when the report was put up, which keeps Start from opening the summary over
// it. A kind that is neither robber nor thief is deleted, so the next start does not meet it
// again.
bool MainManager::ReopenReport() {
    if (!Prefs::HasKey("ArrestReport")) return false;
    const int32_t kind = Prefs::GetInt("ArrestReport");
    if (kind != kReportRobber && kind != kReportThief) {
        qm::Log::Warn("an arrest report of kind " + std::to_string(kind) + " was recorded; dropped");
        Prefs::DeleteKey("ArrestReport");
        return false;
    }
    const int32_t level = Prefs::GetInt("Level");
    // Day has not run since the start, so its two results are rebuilt here for a day's last guest:
    // level 10 gives day 2, guest 5. ShowDaily needs dayNumber for its title.
    if (level > 0 && level % 5 == 0) {
        dayNumber = level / 5;
        differenceNum = 5;
    }
    ShowCatch();
    return true;
}

// Shows the recorded summary again after a restart. Level must be a positive multiple of five, or
// the record is dropped; ShowDaily would otherwise send for the next guest instead of showing
// anything.
void MainManager::ReopenDaily() {
    if (!Prefs::HasKey("DailyOpen")) return;
    const int32_t level = Prefs::GetInt("Level");
    // Only the close of a day can have been left open: guests 5, 10, 15, ...
    if (Prefs::GetInt("DailyOpen") != 1 || level <= 0 || level % 5 != 0) {
        qm::Log::Warn("an open day's summary was recorded at guest " + std::to_string(level) + "; dropped");
        Prefs::DeleteKey("DailyOpen");
        return;
    }
    dayNumber = level / 5;
    differenceNum = 5;
    ShowDaily();
}

// Publishes the members by address, under "MainManager." and a name. The panels of added pop-ups
// are not in these lists: AddPopUp registers each one when its name is known.
void MainManager::RegisterFields() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    const std::string p = "MainManager.";
    r.Add(p + "tagName", o, &tagName);
    r.Add(p + "banknote", o, &banknote);
    r.Add(p + "specie1", o, &specie1);
    r.Add(p + "specie2", o, &specie2);
    r.Add(p + "specie3", o, &specie3);
    r.Add(p + "specie4", o, &specie4);
    r.Add(p + "specie5", o, &specie5);
    r.Add(p + "differenceNum", o, &differenceNum);
    r.Add(p + "dayNumber", o, &dayNumber);
    r.Add(p + "index", o, &index);
    r.Add(p + "box", o, &box);
    for (auto [name, img] : {std::pair{"plane", &plane},
                             {"face", &face},
                             {"sellOutImg", &sellOutImg},
                             {"cutscenes", &cutscenes},
                             {"cutscenesImg", &cutscenesImg}})
        r.Add(p + name, o, img);
    for (auto [name, obj] : {std::pair{"set", &set},
                             {"watchAd", &watchAd},
                             {"arrest", &arrest},
                             {"daily", &daily},
                             {"sellOut", &sellOut},
                             {"information", &information},
                             {"wrong", &wrong},
                             {"expansion", &expansion},
                             {"repair", &repair},
                             {"sign", &sign},
                             {"signGet", &signGet},
                             {"day", &day},
                             {"discount", &discount},
                             {"dou", &dou}})
        r.Add(p + name, o, obj);
    r.Add(p + "article", o, &article);
    r.Add(p + "isSettlement", o, &isSettlement);
    r.Add(p + "isCatch", o, &isCatch);
    r.Add(p + "reportOpen", o, &reportOpen);
    r.Add(p + "isBuy", o, &isBuy);
    r.Add(p + "profit", o, &profit);
    for (auto [name, t] : {std::pair{"num", &num},
                           {"total", &total},
                           {"coinNum", &coinNum},
                           {"dayNum", &dayNum},
                           {"robberText", &robberText},
                           {"thievesText", &thievesText},
                           {"buyText", &buyText},
                           {"dailyText", &dailyText},
                           {"inventoryValueText", &inventoryValueText},
                           {"earnText", &earnText},
                           {"consumptionText", &consumptionText},
                           {"profitsText", &profitsText},
                           {"finenessText", &finenessText},
                           {"revenuePriceText", &revenuePriceText},
                           {"valueText", &valueText},
                           {"sellOutText", &sellOutText},
                           {"buyPriceText", &buyPriceText},
                           {"profitText", &profitText},
                           {"dailyAdText", &dailyAdText},
                           {"selectSellText", &selectSellText},
                           {"selectTitle", &selectTitle},
                           {"selectType", &selectType},
                           {"sellOutName", &sellOutName}})
        r.Add(p + name, o, t);
    r.Add(p + "tagText", o, &tagText);
    r.Add(p + "dayText", o, &dayText);
    r.Add(p + "target", o, &target);
    r.Add(p + "tags", o, &tags);
    r.Add(p + "glow", o, &glow);
    r.Add(p + "moneySprite", o, &moneySprite);
    r.Add(p + "btn", o, &btn);
    r.Add(p + "head", o, &head);
    r.Add(p + "showBtn", o, &showBtn);
    r.Add(p + "frame", o, &frame);
    r.Add(p + "bigFrame", o, &bigFrame);
    r.Add(p + "dayImg", o, &dayImg);
}

void MainManager::InitTween() {
    using namespace qm;
    // Without auto-kill a finished tween stays usable, so each one is built once and restarted at
    // every opening or closing. It is paused at once, so that building it moves nothing.
    auto prep = [](TweenHandle h) {
        h.SetAutoKill(false).SetUpdate(true).Pause();
        return h;
    };
    Image* pl = plane.get();
    if (pl) {
        getOpenTween = prep(DOFade(*pl, 150.0f / 255.0f, 0.5f));
        // The dim begins to catch taps when its fade-in is complete and stops when its fade-out
        // is, not when either begins.
        getOpenTween.OnComplete(RefTo(this), [](MainManager& m) {
            if (auto* p = m.plane.get()) p->raycastTarget = true;
        });
        getCloseTween = prep(DOFade(*pl, 0.0f, 0.5f));
        getCloseTween.OnComplete(RefTo(this), [](MainManager& m) {
            if (auto* p = m.plane.get()) p->raycastTarget = false;
        });
    }
    struct Pair {
        Ref<GameObject>* panel;
        TweenHandle* open;
        TweenHandle* close;
    };
    const Pair pairs[] = {{&set, &setOpenTween, &setCloseTween},
                          {&watchAd, &watchAdOpenTween, &watchAdCloseTween},
                          {&arrest, &catchOpenTween, &catchCloseTween},
                          {&daily, &dailyOpenTween, &dailyCloseTween},
                          {&sellOut, &sellOutOpenTween, &sellOutCloseTween},
                          {&expansion, &expansionOpenTween, &expansionCloseTween},
                          {&repair, &repairOpenTween, &repairCloseTween},
                          {&sign, &signOpenTween, &signCloseTween},
                          {&signGet, &signGetOpenTween, &signGetCloseTween}};
    for (const Pair& pr : pairs) BuildMovements(*pr.panel, *pr.open, *pr.close);
    // Pop-ups added before the start have waited in popUps_ for this. The flag set next makes
    // AddPopUp build the movements of later ones itself.
    for (auto& [name, p] : popUps_) BuildMovements(p->panel, p->open, p->close);
    tweensBuilt_ = true;
}

// Builds a panel's growing and shrinking tweens and lists them in movements_. The list keeps the
// addresses of both handles, and OpenPanel and OtherPopUpUp recognise a panel by them, so the
// handles must not move while the list is in use. A missing panel gets neither tweens nor an
// entry.
void MainManager::BuildMovements(const qm::Ref<qm::GameObject>& panel, qm::TweenHandle& open, qm::TweenHandle& close) {
    using namespace qm;
    GameObject* g = panel.get();
    if (!g) return;
    open = DOScale(*g, Vec3{1, 1, 1}, 0.5f).SetAutoKill(false).SetUpdate(true).Pause().SetEase(Ease::OutBack);
    close = DOScale(*g, Vec3{0, 0, 0}, 0.5f).SetAutoKill(false).SetUpdate(true).Pause().SetEase(Ease::InBack);
    Ref<GameObject> panelRef = panel;
    // The panel is switched off only after it has shrunk. The callback holds a reference instead
    // of a raw pointer and checks it, as the panel may be gone by then.
    close.OnComplete([panelRef] {
        if (auto* p = panelRef.get()) p->SetActive(false);
    });
    movements_.push_back({panelRef, &open, &close});
}

// Adds a panel under a name of its own and registers "<name>.Open" and "<name>.Close" for it. A
// null panel or a name already taken throws before anything is changed.
void MainManager::AddPopUp(const std::string& name, qm::GameObject* panel) {
    if (!panel || popUps_.count(name)) throw std::logic_error("a pop-up needs a panel and a name of its own: " + name);
    // movements_ and the registry are given addresses inside this PopUp; allocated on its own, it
    // stays in place whatever the map does.
    auto& p = popUps_[name] = std::make_shared<PopUp>();
    p->panel = panel->ref();
    // Added after the start, it gets its movements at once; before, with the others.
    if (tweensBuilt_) BuildMovements(p->panel, p->open, p->close);
    auto& r = gameObject()->world().registry();
    r.Add("MainManager." + name, weak_from_this(), &p->panel);
    // The name is captured by copy, since the operation runs long after the caller's string may
    // have gone.
    r.AddOperation(name + ".Open", weak_from_this(), [this, name] {
        ControllerKit::Play("click");
        OpenPopUp(name);
    });
    r.AddOperation(name + ".Close", weak_from_this(), [this, name] {
        ControllerKit::Play("click");
        ClosePopUp(name);
    });
}

void MainManager::OpenPopUp(const std::string& name) {
    const auto it = popUps_.find(name);
    if (it != popUps_.end()) OpenPanel(it->second->panel.get(), it->second->open);
}

void MainManager::ClosePopUp(const std::string& name) {
    const auto it = popUps_.find(name);
    if (it != popUps_.end()) ClosePanel(it->second->close);
}

// Tells whether a panel besides the one owning this handle is up. Either of a panel's two handles
// identifies it, which lets opening and closing share the test. A panel that is still active but
// already shrinking does not count, so it cannot hold the dim.
bool MainManager::OtherPopUpUp(const qm::TweenHandle& mine) const {
    for (const Movement& m : movements_) {
        if (m.open == &mine || m.close == &mine) continue;
        const qm::GameObject* g = m.panel.get();
        if (g && g->activeSelf() && !m.close->IsPlaying()) return true;
    }
    return false;
}

void MainManager::OpenPanel(qm::GameObject* panel, qm::TweenHandle& open) {
    // One dim layer serves every pop-up: it fades in under the first and stays dark and blocking
    // while any is up. A panel that closes in this frame (the arrest report before the day's
    // summary) must not take the dim away from the one that opens.
    if (!dimUp_ || !OtherPopUpUp(open)) {
        // If a report closed earlier in this frame, ClosePanel has just started the fade-out. It
        // is paused here, or its completion would turn off raycastTarget beneath the newly opened
        // panel.
        dimUp_ = true;
        getCloseTween.Pause();
        getOpenTween.Restart();
    }
    // Opened again while it still shrinks: its close would hide it under a dark, blocking layer.
    for (const Movement& m : movements_)
        if (m.open == &open) m.close->Pause();
    if (panel) panel->SetActive(true);
    open.Restart();
}

void MainManager::ClosePanel(qm::TweenHandle& close) {
    // The dim goes with the last pop-up up, whichever closed before it.
    if (!OtherPopUpUp(close)) {
        dimUp_ = false;
        getCloseTween.Restart();
    }
    // The panel stays active until this tween completes and hides it; meanwhile OtherPopUpUp
    // leaves it out because the tween is playing.
    close.Restart();
}

void MainManager::Show() {
    for (auto& b : showBtn)
        if (auto* g = b.get()) g->SetActive(true);
}

void MainManager::Hide() {
    for (auto& b : showBtn)
        if (auto* g = b.get()) g->SetActive(false);
}

void MainManager::Cleared() { banknote = specie1 = specie2 = specie3 = specie4 = specie5 = 0; }

// Shows count c in compartment i: the number as text, the money picture only when c is not 0, and
// the target opaque at 0 but fully transparent otherwise. Each list is checked for its own length,
// so a shorter one just leaves its part out.
void MainManager::RefreshCompartment(int i, int32_t c) {
    auto at = [](auto& v, int k) {
        return k >= 0 && static_cast<size_t>(k) < v.size() ? v[static_cast<size_t>(k)].get() : nullptr;
    };
    if (auto* t = at(tagText, i)) {
        std::string label = std::to_string(c);
        if (t->text != label) t->text = std::move(label);
    }
    if (auto* ms = at(moneySprite, i)) ms->SetActive(c != 0);
    if (auto* tg = at(target, i)) tg->color = qm::Color{1, 1, 1, c != 0 ? 0.0f : 1.0f};
}

void MainManager::Update() {
    DataManager& dm = uses_->data;
    // The counts live in the store: nothing to redraw until it is written.
    const qm::KeyValueStore* kv = engine().store;
    // The pointer is compared as well as the version, because a different store could carry the
    // same version number. The slot count catches labels added since the last drawing.
    if (kv && kv == shownStore_ && kv->version() == shownVersion_ && tagText.size() == shownSlots_) return;
    for (size_t i = 0; i < tagText.size(); ++i) {
        qm::Text* t = tagText[i].get();
        if (!t) continue;
        // The name of the label's object is the key under which its count is read, so renaming
        // that object in the scene changes which count it shows.
        RefreshCompartment(static_cast<int>(i), dm.ReadMoneyNumData(t->gameObject()->name));
    }
    // Taken after the reads, which write the starting counts into an empty store.
    shownStore_ = kv;
    // Without a store the version is set to 0, but the early return also demands a store, so the
    // labels are then refreshed every frame.
    shownVersion_ = kv ? kv->version() : 0;
    shownSlots_ = tagText.size();
}

std::string MainManager::GetStringByNum(double value) const { return GetStringByNumText(value); }

// Counts one more guest and works out the day and the guest's place in it. Level 6 gives day 2,
// guest 1. Level 5 would give day 2, guest 0, so a multiple of five is put back to guest 5 of the
// day it closes.
void MainManager::Day() {
    DataManager& dm = uses_->data;
    const int32_t level = SatAdd(Prefs::GetInt("Level"), 1);
    Prefs::SetInt("Level", level);
    differenceNum = level % 5;
    dayNumber = level / 5 + 1;
    if (differenceNum == 0) {
        differenceNum = 5;
        dayNumber = level / 5;
    }
    const std::string d = std::to_string(dayNumber);
    if (qm::Text* t = dayNum.get()) {
        switch (EncounterText::Lang(uses_->language)) {
            case 0: t->text = "第" + d + "天"; break;
            case 1: t->text = d + "day"; break;
            case 2: t->text = d + "يوم"; break;
            default: break;
        }
    }
    for (size_t i = 0; i < dayText.size() && i < dayImg.size(); ++i) {
        qm::Image* img = dayImg[i].get();
        // Three sprites are needed, for guests past, present and to come; with fewer the pictures
        // stay as they are.
        if (!img || dm.day.size() < 3) continue;
        // The guest that picture i stands for. At level 7, the day's second guest, the pictures
        // stand for guests 6, 7, 8 and so on: 6 takes sprite 0, 7 takes sprite 1 and the later
        // ones sprite 2. The sum is made in 64 bits so that it cannot overflow near the largest
        // level.
        const int64_t c = static_cast<int64_t>(level) + static_cast<int64_t>(i) - differenceNum + 1;
        img->sprite = dm.day[c == level ? 1 : (c < level ? 0 : 2)];
        img->SetNativeSize();
    }
}

// At a day's end fills in the figures and opens the summary; at any other level, 0 included, it
// sends for the next guest instead. dayNumber is not worked out here: Day or one of the reopening
// methods must have set it.
void MainManager::ShowDaily() {
    DataManager& dm = uses_->data;
    const int32_t level = dm.ReadLevelData();
    if (level % 5 != 0 || level == 0) {
        uses_->encounter.NextGuest();
        return;
    }
    isSettlement = true;
    // Until the next guest is sent for: a game closed meanwhile shows this summary again at start.
    Prefs::SetInt("DailyOpen", 1);
    const std::string d = std::to_string(dayNumber);
    if (qm::Text* t = dailyText.get()) {
        switch (EncounterText::Lang(uses_->language)) {
            case 0: t->text = "第" + d + "天完成"; break;
            case 1: t->text = d + "days to complete"; break;
            case 2: t->text = "أولا" + d + "أيام لإكمال"; break;
            default: break;
        }
    }
    const int32_t earn = dm.ReadEarnData(), deficit = dm.ReadDeficitData();
    EncounterText::SetText(inventoryValueText, PlainDollar(dm.ReadIncomeData()));
    EncounterText::SetText(earnText, PlainDollar(earn));
    EncounterText::SetText(consumptionText, PlainDollar(deficit));
    // Kept in a member as well as shown, and negative after a losing day: earnings of 120 against
    // a deficit of 150 give -30.
    profit = SatSub(earn, deficit);
    EncounterText::SetText(profitsText, PlainDollar(profit));
    // Breaking even counts with the losses: 200 earned against 200 spent offers the compensation,
    // 250 against 200 the doubled profit.
    const char* bonus = profit <= 0
                            ? EncounterText::Pick(uses_->language, "补偿 $30", "Compensation $30", "التعويض 30 دولار")
                            : EncounterText::Pick(uses_->language, "双倍利润", "Double profit", "ربح مضاعف");
    // An unknown language gives no text, and the label keeps what it had.
    if (bonus) EncounterText::SetText(dailyAdText, bonus);
    OpenPanel(daily.get(), dailyOpenTween);
}

void MainManager::ShowCatch() {
    isCatch = false;
    // Recorded with the arrest: after a restart there is no guest to look at.
    const int32_t kind = Prefs::GetInt("ArrestReport");
    // A recorded kind decides; only when it reads 0 is the guest at the counter asked. Any guest
    // other than a robber, or no guest at all, takes the second face.
    const bool robber = kind ? kind == kReportRobber : uses_->encounter.Who() == Guest::Robber;
    const size_t pick = robber ? 0 : 1;
    if (auto* f = face.get())
        if (pick < faces.size()) f->sprite = faces[pick];
    OpenPanel(arrest.get(), catchOpenTween);
    reportOpen = true;
}

// Shows a frame, but remembers it for HideFrames only if its id is in framed; other frames stay up
// until something else hides them. A frame shown twice is listed twice, which only hides it twice.
void MainManager::ShowFrame(qm::GameObject* f) {
    if (!f) return;
    f->SetActive(true);
    if (framed.count(f->id())) framesShown_.push_back(f->ref());
}

// Hides just the frames that ShowFrame remembered. Emptying the list keeps the next call from
// hiding one that has since been shown by other means.
void MainManager::HideFrames() {
    for (auto& f : framesShown_) ControllerKit::SetShown(f, false);
    framesShown_.clear();
}
