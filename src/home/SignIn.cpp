/*
 * Runs a daily claim calendar whose progress is stored in Prefs and mirrored in signNum, signData
 * and isSameDay. Start reads the clock once, decides whether today is already claimed or the
 * streak must be dropped, paints the cells and, if a claim is open, schedules the calendar to
 * appear. Both claim paths advance signNum, hand out the reward and finish in RecordClaim, which
 * stores the result and repaints. Payment has to come before RecordClaim, because the repaint
 * reads back the amount PayDay stored. Join must have filled uses_ before a claim or the delayed
 * ShowSign runs, since they dereference it.
 */
#include "home/SignIn.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "ads/RewardRequest.h"
#include "data/CatalogueTables.h"
#include "data/DataManager.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "data/PrefsRange.h"
#include "data/Save.h"
#include "data/StockFamily.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "home/SignInBtn.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/EncounterText.h"
#include "shell/MainManager.h"

SignIn* SignIn::Instance = nullptr;

namespace {
using ControllerKit::SetShown;
}  // namespace

void SignIn::Awake() {
    Instance = this;
    RegisterFields();
}

void SignIn::OnDestroy() {
    // Another calendar may have taken Instance over in its own Awake; clearing it then would drop
    // the live one.
    if (Instance == this) Instance = nullptr;
}

void SignIn::RegisterFields() {
    auto& r = gameObject()->world().registry();
    // The entries hold raw member addresses and lambdas capturing this, valid only while the
    // component lives, so the weak owner goes in with each.
    auto o = weak_from_this();
    const std::string p = "SignIn.";
    r.Add(p + "signNum", o, &signNum);
    r.Add(p + "isSameDay", o, &isSameDay);
    r.Add(p + "sixBtn", o, &sixBtn);
    r.Add(p + "sevenBtn", o, &sevenBtn);
    r.Add(p + "checkedIn", o, &checkedIn);
    r.Add(p + "text", o, &text);
    r.AddOperation(p + "SignBtnOnClick", o, [this] { SignBtnOnClick(); });
    r.AddOperation(p + "DoubleSignBtnOnClick", o, [this] { DoubleSignBtnOnClick(); });
}

void SignIn::Start() {
    if (qm::GameObject* hint = text.get()) {
        auto prep = [](qm::TweenHandle h) {
            // Auto-kill is off because SignBtnOnClick restarts these same tweens at each refused
            // click; until the first one they stay paused.
            h.SetAutoKill(false).SetUpdate(true).SetEase(qm::Ease::Linear).Pause();
            return h;
        };
        signMove = prep(qm::DOLocalMoveY(*hint, 100.0f, 1.0f));
        if (auto* img = hint->GetComponent<qm::Image>()) signFade = prep(qm::DOFade(*img, 0.0f, 1.0f));
        if (hint->transform().childCount() > 0)
            if (auto* t = hint->transform().GetChild(0)->GetComponent<qm::Text>()) {
                signTextFade = prep(qm::DOFade(*t, 0.0f, 1.0f));
                qm::Ref<qm::GameObject> ref = text;
                signTextFade.OnComplete([ref] { SetShown(ref, false); });
            }
    }
    today = engine().clock.Now();
    signNum = GetSignNum();
    const std::string stored = GetSignData();
    if (auto t = qm::LocalTime::ParseIso(stored)) {
        signData = *t;
    } else {
        // Written by another build or damaged: as if never claimed, so the streak starts over.
        qm::Log::Warn("stored \"signData\" '" + stored + "' cannot be read; counted as never signed in");
        signData = Earliest();
    }
    // A device date before the last claim is the clock set back: today counts as claimed, or going
    // back and forth between two dates would pay a claim at every change.
    if (IsSameDay(signData, today) || today.ToSeconds() < signData.ToSeconds()) {
        isSameDay = true;
        UpdateSignBtn();
        return;
    }
    // Reached only when today is unclaimed, so a finished week keeps its seven claimed cells for
    // the rest of its last day. The three keys go together: a leftover kPaidKey would show the old
    // streak's amounts in the new one.
    if (Clea()) {
        Prefs::DeleteKey("signNum");
        Prefs::DeleteKey("signData");
        Prefs::DeleteKey(kPaidKey);
    }
    // Read again because the reset may just have removed the key.
    signNum = GetSignNum();
    UpdateSignBtn();
    gameObject()->world().Invoke(weak_from_this(), 0.3, [this] { ShowSign(); });
}

// 7 is a valid stored value: it marks a finished week until Start on a later day clears it.
int32_t SignIn::GetSignNum() const { return Prefs::GetInRange("signNum", 0, 0, 7); }
void SignIn::SetSignNum(int32_t num) { Prefs::SetInt("signNum", num); }
void SignIn::SetSignData(const qm::LocalTime& dateTime) { Prefs::SetString("signData", dateTime.ToIso()); }

std::string SignIn::GetSignData() const {
    return Prefs::HasKey("signData") ? Prefs::GetString("signData") : Earliest().ToIso();
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool SignIn::IsSameDay(const qm::LocalTime& t1, const qm::LocalTime& t2) {
    return t1.year == t2.year && t1.month == t2.month && t1.day == t2.day;
}

// Tells whether the streak must start over, after a full week or too long a gap. It also reloads
// signNum from Prefs.
bool SignIn::Clea() {
    // Whole days, rounded down: after a claim on Monday 08:00, Wednesday 07:00 is 47 hours and
    // gives 1, which keeps the streak; 08:00 is 48 hours and gives 2, which ends it.
    const int64_t days = std::llabs(today.ToSeconds() - signData.ToSeconds()) / 86400;
    signNum = GetSignNum();
    return signNum > 6 || days > 1;
}

// With signNum 3 and today unclaimed, cells 0 to 2 turn claimed, cell 3 pulses and the rest are
// left alone. Once today is claimed no cell is made claimable.
void SignIn::UpdateSignBtn() {
    for (int32_t j = 0; j < static_cast<int32_t>(signBtn.size()); ++j) {
        qm::GameObject* g = signBtn[static_cast<size_t>(j)].get();
        auto* cell = g ? g->GetComponent<SignInBtn>() : nullptr;
        if (!cell) continue;
        if (j < signNum) {
            cell->UpdateSignBtn(2, *this);
            // -1 means the amount is not known; the cell then keeps the label it has.
            if (const int32_t paid = Paid(j); paid >= 0 && j < Catalogue::kSignInDays) cell->ShowAmount(paid);
        } else if (!isSameDay && j == signNum)
            cell->UpdateSignBtn(1, *this);
    }
}

void SignIn::ShowSign() { uses_->home.Sign(); }

// The plain claim. When today is already claimed it only replays the fading hint.
void SignIn::SignBtnOnClick() {
    EncounterText::Play("click");
    if (isSameDay) {
        SetShown(text, true);
        signMove.Restart();
        signFade.Restart();
        signTextFade.Restart();
        return;
    }
    const int32_t d = signNum;
    signNum = d + 1;
    // Index 6 is day 7, which pays no banknotes; this path just records it.
    if (d != 6) PayDay(d, 1);
    RecordClaim();
    uses_->home.SignClose();
}

// No click of its own: the video takes over the sound.
void SignIn::DoubleSignBtnOnClick() { RewardRequest::Ask(AdType::SignDouble); }

void SignIn::DoubleSignBtnOnClickAd() {
    // A reward that arrives after today was claimed (or past day 7) must not pay a second time.
    if (isSameDay || signNum < 0 || signNum > 6) {
        qm::Log::Warn("sign-in reward ignored: today is already claimed");
        return;
    }
    const int32_t d = signNum;
    signNum = d + 1;
    if (d != 6)
        PayDay(d, 2);
    else
        GiveGift();
    RecordClaim();
}

// d is the 0-based day and indexes dm.money; a day outside that table pays nothing and leaves no
// paid entry.
void SignIn::PayDay(int32_t d, int32_t pieces) {
    DataManager& dm = uses_->data;
    if (d < 0 || static_cast<size_t>(d) >= dm.money.size()) return;
    const int32_t reward = dm.money[static_cast<size_t>(d)];
    EncounterText::SpawnEffect(uses_->home, 0);
    EncounterText::Play("coin");
    Ledger::SignInClaim(reward, pieces);
    // Stores the total, not the single note: a reward of 5000 with 2 pieces is kept as 10000,
    // which the claimed cell then shows.
    RecordPaid(d, SatMul(reward, pieces));
    uses_->home.RefreshCoin();
}

void SignIn::GiveGift() {
    EncounterText::Play("get");
    DataManager& dm = uses_->data;
    MainBtn& mb = uses_->counter;
    HomeBtn& hb = uses_->home;
    Save& save = uses_->save;
    dm.TestArray();
    const int32_t deck = static_cast<int32_t>(save.gameData.testArray.size());
    if (deck <= 0) return;
    // testArray lends only its length here. The drawn number indexes article and bigValuation
    // directly, hence the bounds checks on both.
    const int32_t c = engine().random.Range(0, deck);
    if (static_cast<size_t>(c) >= dm.article.size() || static_cast<size_t>(c) >= dm.bigValuation.size()) return;
    qm::GameObject* item = dm.article[static_cast<size_t>(c)].get();
    if (ControllerKit::Lacks({{"DataManager.article", item}})) return;
    int tag = 0;
    EncounterText::ParseInt(item->tag, tag);
    const Size size = item->layer == 8 ? Size::Big : Size::Small;
    // The calendar is at hand at the counter too: while a guest is there these name the guest's
    // item, which a purchase still to be booked would otherwise record as the gift.
    if (!mb.guestPositive) {
        mb.articleNum = c;
        mb.tagNum = tag;
        hb.size = size;
    }
    Ledger::Gift(size == Size::Big, {c, tag, dm.bigValuation[static_cast<size_t>(c)], 0});
    if (auto* img = bg.get()) {
        if (static_cast<size_t>(c) < dm.sellOutArticle.size()) img->sprite = dm.sellOutArticle[static_cast<size_t>(c)];
        // Comes after the sprite change so that the image takes the new sprite's size.
        img->SetNativeSize();
    }
    // Over the calendar, whose dim it shares.
    MainManager& mm = uses_->main;
    mm.OpenPanel(mm.signGet.get(), mm.signGetOpenTween);
}

namespace {
// Splits at commas and keeps empty entries in between, so positions still match days:
// "5000,,10000" gives three entries, the second empty. Empty text gives none.
std::vector<std::string> PaidEntries() {
    std::vector<std::string> out;
    std::istringstream in(Prefs::GetString(SignIn::kPaidKey));
    for (std::string e; std::getline(in, e, ',');) out.push_back(e);
    return out;
}
}  // namespace

// From "5000,,10000", day 0 gives 5000, day 1 gives -1 for its empty entry, day 2 gives 10000 and
// day 3 gives -1 as past the end.
int32_t SignIn::Paid(int32_t day) {
    const std::vector<std::string> entries = PaidEntries();
    if (day < 0 || static_cast<size_t>(day) >= entries.size()) return -1;
    int cents = 0;
    if (!EncounterText::ParseInt(entries[static_cast<size_t>(day)], cents) || cents < 0) return -1;
    return cents;
}

void SignIn::RecordPaid(int32_t day, int32_t cents) {
    if (day < 0 || day >= Catalogue::kSignInDays) return;
    std::vector<std::string> entries = PaidEntries();
    // Resizing also cuts a longer list, so entries for later days cannot outlive this claim.
    entries.resize(static_cast<size_t>(day) + 1);  // the days before, when not known, stay empty
    entries[static_cast<size_t>(day)] = std::to_string(cents);
    std::string s;
    for (size_t i = 0; i < entries.size(); ++i) s += (i ? "," : "") + entries[i];
    Prefs::SetString(kPaidKey, s);
}

void SignIn::RecordClaim() {
    // The claim is booked under the date Start read, not the present time, so a session that runs
    // past midnight still claims the day it began on.
    signData = today;
    SetSignNum(signNum);
    SetSignData(today);
    // Must be set before UpdateSignBtn, or the next day's cell would start pulsing at once.
    isSameDay = true;
    SetShown(sixBtn, false);
    SetShown(sevenBtn, false);
    SetShown(checkedIn, true);
    UpdateSignBtn();
}
