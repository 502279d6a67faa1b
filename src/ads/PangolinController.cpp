/*
 * Holds the loaded Pangle ads as shared pointers, where a null pointer means that no ad of that
 * kind is at hand. Start requests the two videos if Pangle is the selected network; the outcome
 * arrives through listener objects built around this adapter. Showing uses the held ad, disposing
 * drops it, and a reported load failure schedules another load through a LoadRetry. Each load
 * needs a client, and the two video loads also need an empty slot, so a repeated call while an ad
 * is held is harmless.
 */
#include "ads/PangolinController.h"

#include "ads/AdMarks.h"
#include "ads/JudgeServerConnect.h"
#include "ads/PangolinListeners.h"
#include "data/Localization.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/ads/AdSettings.h"

using namespace qm::ads;

PangolinController* PangolinController::_pangolinController = nullptr;

void PangolinController::Awake() {
    // A duplicate removes its object and leaves before registering; OnDestroy compares pointers
    // for the same reason, so that the duplicate's end does not clear the survivor.
    if (_pangolinController && _pangolinController != this) {
        gameObject()->world().Destroy(gameObject());
        return;
    }
    _pangolinController = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
    auto& r = gameObject()->world().registry();
    r.Add("PangolinController.adType", weak_from_this(), &adType);
    r.Add("PangolinController.t", weak_from_this(), &t);
}

void PangolinController::OnDestroy() {
    if (_pangolinController == this) _pangolinController = nullptr;
}

void PangolinController::Start() {
    JudgeServerConnect* jsc = JudgeServerConnect::_judgeServerConnect;
    // The selection is read once, here. It must already be Pangle when Start runs for these first
    // loads to be made.
    if (!jsc || jsc->useADType != ADType::Pangle) return;
    LoadRewardVideoAd();
    LoadFullScreenVideoAd();
}

// Null in a run without ads; every request then quietly does nothing.
pangle::Client* PangolinController::client() const { return engine().pangle; }

VideoState PangolinController::RewardedVideo() const {
    // The order matters: a held ad is Ready even if a retry is still planned. After a failure the
    // state is Unavailable for the length of the wait, and turns to Loading when the planned try
    // begins.
    if (rewardAd) return VideoState::Ready;
    if (!client() || rewardRetry_.waiting()) return VideoState::Unavailable;
    return VideoState::Loading;
}

// Needs a client. The load methods test for one before they come here, and a new caller must do
// the same. The native object is made once and reused, while the permission request is repeated
// with each load.
pangle::AdNative& PangolinController::GetAdNative() {
    pangle::Client* c = client();
    if (!adNative) adNative = c->CreateAdNative();
    c->RequestPermissionIfNecessary();
    return *adNative;
}

std::shared_ptr<pangle::Activity> PangolinController::GetActivity() {
    // The activity of the first call is kept and handed out from then on.
    if (!activity) activity = client()->CurrentActivity();
    return activity;
}

void PangolinController::ShowRewardedAd(AdType value) {
    // Stored before showing, because ShowRewardAd takes no purpose of its own.
    adType = value;
    ShowRewardAd();
}

void PangolinController::ShowRewardAd() {
    if (rewardAd) {
        AdMarks::SaveMusic(t);
        rewardAd->ShowRewardVideoAd();
        return;
    }
    // No video is held: the failure is reported and the mark dimmed. Join must have been called by
    // now, since uses_ is empty until then.
    uses_->language.Fail();
    Reward();
}

void PangolinController::ShowFullScreenVideoAd() {
    if (fullScreenVideoAd) fullScreenVideoAd->ShowFullScreenVideoAd();
}

void PangolinController::RewardIsLoaded(qm::Transform& button) {
    AdMarks::RewardIsLoaded(button.gameObject(), isRewardedADLoaded());
}

void PangolinController::RewardYes() { AdMarks::Tint(qm::Color::White()); }

// Despite its name this pays nothing out; it only applies the dimmed tint, as RewardYes applies
// white.
void PangolinController::Reward() { AdMarks::Tint(AdMarks::kDimmed); }

void PangolinController::LoadRewardVideoAd() {
    // Only a held ad stops a new load; one still on its way leaves rewardAd null and does not.
    if (rewardAd || !client()) return;
    pangle::AdSlot slot = pangle::AdSlotBuilder()
                              .SetCodeId(AdMarks::Settings(engine()).pangleRewarded)
                              .SetSupportDeepLink(true)
                              .SetImageAcceptedSize(1080, 1920)
                              .SetUserID("user123")
                              .SetMediaExtra("media_extra")
                              .SetOrientation(pangle::Orientation::Horizontal)
                              .Build();
    GetAdNative().LoadRewardVideoAd(slot, std::make_shared<RewardVideoAdListener>(this));
}

void PangolinController::LoadFullScreenVideoAd() {
    if (fullScreenVideoAd || !client()) return;
    pangle::AdSlot slot = pangle::AdSlotBuilder()
                              .SetCodeId(AdMarks::Settings(engine()).pangleFullScreen)
                              .SetExpressViewAcceptedSize(400, 80)
                              .SetSupportDeepLink(true)
                              .SetImageAcceptedSize(1080, 1920)
                              .SetOrientation(pangle::Orientation::Horizontal)
                              .Build();
    GetAdNative().LoadFullScreenVideoAd(slot, std::make_shared<FullScreenVideoAdListener>(this));
}

void PangolinController::LoadExpressBannerAd() {
    if (!client()) return;
    const float width = static_cast<float>(gameObject()->world().input().screenWidth());
    pangle::AdSlot slot = pangle::AdSlotBuilder()
                              .SetCodeId(AdMarks::Settings(engine()).pangleBanner)
                              .SetExpressViewAcceptedSize(width, 40)
                              .SetSupportDeepLink(true)
                              .SetImageAcceptedSize(1080, 1920)
                              .SetAdCount(1)
                              .SetOrientation(pangle::Orientation::Horizontal)
                              .Build();
    GetAdNative().LoadExpressBannerAd(slot, std::make_shared<ExpressAdListener>(this, 1));
}

void PangolinController::ShowExpressBannerAd() {
    // Does nothing until a banner is held. The listeners are attached before the client is asked
    // to show it.
    if (!mExpressBannerAd || !client()) return;
    mExpressBannerAd->SetSlideIntervalTime(30000);
    mExpressBannerAd->SetDownloadListener(std::make_shared<AppDownloadListener>(this));
    client()->ShowExpressBannerAd(GetActivity(), mExpressBannerAd,
                                  std::make_shared<ExpressAdInteractionListener>(this, 0),
                                  std::make_shared<ExpressAdDislikeCallback>(this, 0));
}

void PangolinController::DisposeReward() {
    // The slot must be emptied first, because LoadRewardVideoAd returns at once while an ad is
    // held.
    rewardAd.reset();
    LoadRewardVideoAd();
}

// Unlike DisposeReward this asks for no replacement; the next full-screen video needs its own load
// call.
void PangolinController::DisposeVideo() { fullScreenVideoAd.reset(); }

void PangolinController::DisposeBanner() {
    if (!mExpressBannerAd) return;
    // The client gets the banner before the pointer is dropped, as the call needs it. Without a
    // client only the pointer is released.
    if (pangle::Client* c = client()) c->DestroyExpressAd(mExpressBannerAd);
    mExpressBannerAd.reset();
}

void PangolinController::HandleLoaded() { AdMarks::AfterLoadReport(gameObject()->world(), isRewardedADLoaded(), true); }

void PangolinController::RewardLoadFailed() {
    // The retry is planned before the refresh, so that RewardedVideo() already answers Unavailable
    // if it is asked meanwhile. The planned call captures a bare this, which is why the weak owner
    // goes with it.
    rewardRetry_.Failed(gameObject()->world(), weak_from_this(), [this] { LoadRewardVideoAd(); });
    AdMarks::AfterLoadReport(gameObject()->world(), isRewardedADLoaded(), false);
}

void PangolinController::VideoLoadFailed() {
    // Only the retry is planned here; the availability refresh concerns rewarded videos.
    videoRetry_.Failed(gameObject()->world(), weak_from_this(), [this] { LoadFullScreenVideoAd(); });
}
