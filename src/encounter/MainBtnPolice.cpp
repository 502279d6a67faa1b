// The police: an officer walks in for a robber or a thief, the guest is led away in handcuffs, and
// the arrest report pays a reward (more with a video).
#include "ads/RewardRequest.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Ledger.h"
#include "data/MoneyMath.h"
#include "data/Prefs.h"
#include "encounter/MainBtn.h"
#include "platform/Engine.h"
#include "platform/TweenExt.h"
#include "platform/World.h"
#include "shell/ControllerKit.h"
#include "shell/EncounterText.h"
#include "shell/GameCamera.h"
#include "shell/Geometry.h"
#include "shell/MainManager.h"
#include "shell/Screens.h"

using EncounterText::Play;

namespace {
constexpr float kCounterX = Geometry::kGuestX;
// The officer comes in from the side the guest leaves by, stops beside the counter, and leads the
// guest out past the edge.
constexpr float kLeftStart = -11.0f, kLeftStop = -6.5f, kLeftExit = 9.0f;
constexpr float kRightStart = 8.0f, kRightStop = 3.5f, kRightExit = -8.0f;
constexpr float kWalkIn = 2.0f, kWalkOut = 5.0f;

using ControllerKit::Dis;
using ControllerKit::Lacks;

qm::Animator* FirstChildAnimator(qm::GameObject* g) {
    if (!g || g->transform().childCount() == 0) return nullptr;
    return g->transform().GetChild(0)->GetComponent<qm::Animator>();
}
}  // namespace

void MainBtn::CallPolice() { RewardRequest::Ask(AdType::Curse); }
void MainBtn::CatchDouble() { RewardRequest::Ask(AdType::CurseAd); }

void MainBtn::CallPoliceAd() {
    Screens& hb = uses_->screens;
    MainManager& mm = uses_->main;
    DataManager& dm = uses_->data;
    qm::GameObject* g = CounterFigure();
    // Only a robber or a thief still waiting at the counter can be arrested, and only once.
    if (!g || !AtCounter() || hb.isDie || !deal.Open()) return;
    const std::optional<Guest> who = GuestKinds::ByFigure(*g);
    if (!who) return;
    Prefs::SetInt("Robber", 0);
    // The video is watched: its report is owed from now on, also across a restart.
    Prefs::SetInt("ArrestReport", who == Guest::Robber ? MainManager::kReportRobber : MainManager::kReportThief);
    hb.isDie = true;
    SettleDeal();
    mm.isCatch = true;
    const int k = engine().random.Range(0, 2);
    qm::GameObject* tpl = static_cast<size_t>(k) < dm.police.size() ? dm.police[static_cast<size_t>(k)].get() : nullptr;
    if (tpl) {
        const bool fromLeft = num == 1;
        qm::GameObject* officer = gameObject()->world().Instantiate(
            tpl, hb.main.get(), {fromLeft ? kLeftStart : kRightStart, Dis(), 0}, {0, fromLeft ? 0.0f : 180.0f, 0});
        police = officer->ref();
        policeFromLeft_ = fromLeft;
        qm::DOMoveX(*officer, fromLeft ? kLeftStop : kRightStop, kWalkIn)
            .SetEase(qm::Ease::Linear)
            .OnComplete(qm::RefTo(this), [](MainBtn& mb) { mb.PoliceArrived(!mb.policeFromLeft_); });
    }
    ShowBtn();
    ShowHead();
    // Its wait ends in the same frame as the officer's walk, after it: the guest is in handcuffs by then.
    RefuseAni();
}

void MainBtn::PoliceArrived(bool fromRight) {
    Screens& hb = uses_->screens;
    DataManager& dm = uses_->data;
    qm::World& w = gameObject()->world();
    Play("alarm");
    qm::GameObject* guest = CounterFigure();
    const bool thief = guest && GuestKinds::ByFigure(*guest) == Guest::Thief;
    if (guest) w.Destroy(guest);
    if (qm::GameObject* tpl = (thief ? dm.thieves : dm.robber).get()) {
        qm::GameObject* arrested =
            w.Instantiate(tpl, hb.main.get(), {kCounterX, Dis(), 0}, {0, fromRight ? 180.0f : 0.0f, 0});
        guestPositive = arrested->ref();
        qm::Animator* a = FirstChildAnimator(arrested);
        animator = a ? a->ref<qm::Animator>() : qm::Ref<qm::Animator>();
        if (a) a->SetTrigger("grab");
    }
    qm::GameObject* officer = police.get();
    if (!officer) return;
    if (qm::Animator* a = FirstChildAnimator(officer)) a->SetTrigger("grab");
    qm::Ref<qm::GameObject> self = officer->ref();
    qm::DOMoveX(*officer, fromRight ? kRightExit : kLeftExit, kWalkOut)
        .SetEase(qm::Ease::Linear)
        .OnComplete([self, &w] {
            if (auto* o = self.get()) w.Destroy(o);
        });
}

void MainBtn::Catch() {
    MainManager& mm = uses_->main;
    if (!mm.reportOpen) return;
    Play("click");
    CollectReport(5000, "5000", 1);
}

void MainBtn::CatchDoubleAd() {
    MainManager& mm = uses_->main;
    if (!mm.reportOpen) return;
    CollectReport(20000, "10000", 2);
}

void MainBtn::CollectReport(int32_t cents, const char* key, int32_t pieces) {
    MainManager& mm = uses_->main;
    // The report shrinks away with its buttons still tappable; only the first collect counts.
    mm.reportOpen = false;
    Prefs::DeleteKey("ArrestReport");
    EncounterText::SpawnEffect(uses_->screens, 0);
    Play("coin");
    Prefs::SetInt("RobberNum", SatAdd(Prefs::GetInt("RobberNum"), 1));
    int index = -1;
    Denominations::IndexOf(key, index);
    Ledger::Reward("police report", cents, cents, index, pieces);
    uses_->screens.RefreshCoin();
    mm.ClosePanel(mm.catchCloseTween);
    mm.ShowDaily();
}
