/*
 * Runs the AdMob side of the game's ads: rewarded videos, interstitials and a banner. A rewarded
 * video goes round a cycle: request, load report, show, reward, close, and closing requests the
 * next one; a failed load goes through retry_ instead. Each request gets a new serial, and the
 * callbacks compare it with the current one before they act. The purpose of the ad waits in adType
 * until the reward report, and the music position waits in t until the ad closes. Join has to run
 * before the paths that use the language or audio services.
 */
#include "ads/GoogleAdManager.h"

#include "ads/AdMarks.h"
#include "ads/JudgeServerConnect.h"
#include "ads/RewardDispatch.h"
#include "data/Localization.h"
#include "data/Prefs.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"
#include "platform/ads/AdSettings.h"
#include "shell/AudioManager.h"

using namespace qm::ads;

GoogleAdManager* GoogleAdManager::_googleAdManager = nullptr;

void GoogleAdManager::Awake() {
    if (_googleAdManager && _googleAdManager != this) {
        // A second instance removes its own game object and returns before registering anything,
        // so the first one keeps the singleton and its loaded ads.
        gameObject()->world().Destroy(gameObject());
        return;
    }
    _googleAdManager = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
    auto& r = gameObject()->world().registry();
    r.Add("GoogleAdManager.adType", weak_from_this(), &adType);
    r.Add("GoogleAdManager.isRemoveAd", weak_from_this(), &isRemoveAd);
    r.Add("GoogleAdManager.t", weak_from_this(), &t);
}

void GoogleAdManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; the comparison keeps it from
    // clearing the first instance's pointer.
    if (_googleAdManager == this) _googleAdManager = nullptr;
}

void GoogleAdManager::Start() {
    JudgeServerConnect* jsc = JudgeServerConnect::_judgeServerConnect;
    if (jsc && jsc->useADType == ADType::Admob) RequestAndLoadRewardedAd();
}

// As the facade routes: every network but Pangle counts as AdMob.
bool GoogleAdManager::Selected() {
    JudgeServerConnect* jsc = JudgeServerConnect::_judgeServerConnect;
    return jsc && jsc->useADType != ADType::Pangle;
}

// Null in a run without ads; every request below then quietly does nothing.
admob::Client* GoogleAdManager::client() const { return engine().admob; }

void GoogleAdManager::ShowRewardAd(AdType value) {
    // The reward report handler ignores what AdMob passes it, so the purpose is kept here for
    // HandleShowResult to read when the player has earned the reward.
    adType = value;
    ShowRewardedAd();
}

bool GoogleAdManager::AdIsLoaded() { return rewardedAd && rewardedAd->IsLoaded(); }

VideoState GoogleAdManager::RewardedVideo() {
    if (AdIsLoaded()) return VideoState::Ready;
    // The order matters: a loaded video has already returned Ready, so what remains is either a
    // load in progress or one of the reasons none is running. A pending retry counts as
    // Unavailable even though rewardedAd still holds the failed object.
    if (!client() || !rewardedAd || retry_.waiting()) return VideoState::Unavailable;
    return VideoState::Loading;
}

void GoogleAdManager::RewardIsLoaded(qm::Transform& button) {
    AdMarks::RewardIsLoaded(button.gameObject(), AdIsLoaded());
}

void GoogleAdManager::RewardYes() { AdMarks::Tint(qm::Color::White()); }

void GoogleAdManager::Reward() { AdMarks::Tint(AdMarks::kDimmed); }

void GoogleAdManager::RequestAndLoadRewardedAd() {
    admob::Client* c = client();
    // Once the selection has moved to Pangle, this adapter asks AdMob for nothing more.
    if (!c || !Selected()) return;
    // The previous object is let go, not destroyed; its late reports are ignored.
    rewardedAd = c->CreateRewardedAd(AdMarks::Settings(engine()).admobRewarded);
    // Raised before the callbacks are made, so they capture the new number. If request 3 is
    // followed by request 4, a late report from 3 finds serial_ at 4, gets null from current and
    // is dropped.
    const uint64_t serial = ++serial_;
    // A weak pointer, because the callbacks are stored in an ad this object owns: a shared one
    // would form a cycle and keep the adapter alive.
    std::weak_ptr<GoogleAdManager> self = std::static_pointer_cast<GoogleAdManager>(shared_from_this());
    auto current = [self, serial]() -> GoogleAdManager* {
        auto s = self.lock();
        return s && s->serial_ == serial ? s.get() : nullptr;
    };
    rewardedAd->OnAdLoaded = [current] {
        if (auto* g = current()) g->HandleRewardedAdLoaded();
    };
    rewardedAd->OnAdFailedToLoad = [current](const admob::AdError&) {
        if (auto* g = current()) g->HandleRewardedAdFailed();
    };
    rewardedAd->OnAdOpening = [current] {
        if (auto* g = current()) g->HandleRewardedAdOpening();
    };
    rewardedAd->OnUserEarnedReward = [current, serial](const admob::Reward&) {
        auto* g = current();
        // One reward per ad shown, however often the network says so.
        if (!g || g->rewardedSerial_ == serial) return;
        // Recorded before the reward runs, so a repeated report stops at the check above. Serials
        // start at 1 while rewardedSerial_ starts at 0, so the first ad is not mistaken for one
        // already rewarded.
        g->rewardedSerial_ = serial;
        g->HandleShowResult();
    };
    rewardedAd->OnAdClosed = [current] {
        if (auto* g = current()) g->HandleRewardedAdClosed();
    };
    // Comes after all the callbacks are set, so a report that arrives during the call still finds
    // its handler.
    rewardedAd->LoadAd(admob::AdRequest{});
}

void GoogleAdManager::HandleRewardedAdLoaded() {
    // Done before the selection check, so the retry state records the success even when the marks
    // are left alone.
    retry_.Succeeded();
    // The marks show the selected network's video, not a load that finished after the switch.
    if (Selected()) AdMarks::AfterLoadReport(gameObject()->world(), AdIsLoaded(), true);
}

void GoogleAdManager::HandleRewardedAdFailed() {
    // With Pangle selected there is neither a retry nor a change to the marks, which then belong
    // to the other network.
    if (!Selected()) return;
    // Tried again after a growing wait, so one bad moment does not end the bonuses for the run.
    const uint64_t serial = serial_;
    retry_.Failed(gameObject()->world(), weak_from_this(), [this, serial] {
        // A request made during the wait raises serial_, and this delayed try then gives way to it
        // instead of replacing the newer ad.
        if (serial_ == serial) RequestAndLoadRewardedAd();
    });
    // No ad is coming for now: the buttons say so rather than doing nothing when tapped.
    AdMarks::AfterLoadReport(gameObject()->world(), AdIsLoaded(), false);
}

void GoogleAdManager::HandleRewardedAdOpening() { AdMarks::SaveMusic(t); }

void GoogleAdManager::HandleShowResult() { RewardDispatch::Run(adType); }

void GoogleAdManager::HandleRewardedAdClosed() {
    // Requesting the next video replaces rewardedAd and raises serial_, so from here on further
    // reports from the closed one are ignored.
    RequestAndLoadRewardedAd();
    AdMarks::ResumeMusic(t);
}

void GoogleAdManager::ShowRewardedAd() {
    if (rewardedAd) {
        rewardedAd->Show();
        return;
    }
    // Reached only when no rewarded object was ever created, for example in a run without an AdMob
    // client. The player gets the failure message and the ad visuals are dimmed.
    uses_->language.Fail();
    Reward();
}

void GoogleAdManager::ShowInterstitialAd() {
    if (isRemoveAd) return;
    admob::Client* c = client();
    if (!c) return;
    // An earlier interstitial is destroyed explicitly before its pointer is overwritten, unlike a
    // rewarded ad, which is merely released.
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = c->CreateInterstitialAd(AdMarks::Settings(engine()).admobInterstitial);
    std::weak_ptr<GoogleAdManager> self = std::static_pointer_cast<GoogleAdManager>(shared_from_this());
    // The callback is stored inside the ad itself, so holding the ad weakly avoids a cycle that
    // would keep it alive.
    std::weak_ptr<admob::InterstitialAd> ad = interstitialAd;
    interstitialAd->OnAdLoaded = [ad] {
        if (auto a = ad.lock()) a->Show();
    };
    interstitialAd->OnAdOpening = [self] {
        if (auto g = self.lock()) g->InterstitialAdOpening();
    };
    interstitialAd->OnAdClosed = [self] {
        if (auto g = self.lock()) g->DestroyInterstitialAd();
    };
    interstitialAd->LoadAd(admob::AdRequest{});
    if (interstitialAd->IsLoaded()) {
        AdMarks::SaveMusic(t);
        gameObject()->world().time().timeScale = 0;
        interstitialAd->Show();
    }
}

void GoogleAdManager::InterstitialAdOpening() {
    if (AudioManager& am = uses_->audio; am.MusicPlayer) am.MusicPlayer->Pause();
}

void GoogleAdManager::DestroyInterstitialAd() {
    // Undoes the zero time scale set when an interstitial is shown straight away; without this,
    // game time would stay frozen after the ad.
    gameObject()->world().time().timeScale = 1;
    AudioManager* am = &uses_->audio;
    if (am->MusicPlayer) am->MusicPlayer->SetTime(t);
    // The position is restored even with "Voice" off; only playing depends on the setting.
    if (Prefs::GetInt("Voice", 1) == 1 && am->MusicPlayer) am->MusicPlayer->Play();
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
}

void GoogleAdManager::RequestBannerAd() {
    admob::Client* c = client();
    if (!c) return;
    if (bannerView) bannerView->Destroy();
    bannerView = c->CreateBannerView(AdMarks::Settings(engine()).admobBanner, admob::AdSize::SmartBanner(),
                                     admob::AdPosition::Bottom);
    bannerView->LoadAd(admob::AdRequest{});
}

void GoogleAdManager::HandleInitCompleteAction(const admob::InitializationStatus&) {
    admob::Client* c = client();
    if (!c) return;
    std::weak_ptr<GoogleAdManager> self = std::static_pointer_cast<GoogleAdManager>(shared_from_this());
    // The banner request is put off to the client's next update, and the adapter may be gone by
    // then, hence the weak pointer.
    c->RunOnNextUpdate([self] {
        if (auto g = self.lock()) g->RequestBannerAd();
    });
}

void GoogleAdManager::RemoveAds() {
    // Only the interstitial and the banner are dropped; the rewarded video stays, so bonuses can
    // still be earned after ads are removed.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    Prefs::SetInt("RemoveAds", 1);
    // Makes later ShowInterstitialAd calls return at once.
    isRemoveAd = true;
}
