#pragma once
// The AdMob adapter: keeps one rewarded video loaded, shows it when the facade asks and rewards when
// AdMob reports that the player earned it; interstitials, a banner and switching ads off besides.
#include <memory>
#include <optional>

#include "ads/AdType.h"
#include "ads/LoadRetry.h"
#include "platform/GameObject.h"
#include "platform/ads/AdmobClient.h"

class AudioManager;
class Localization;

class GoogleAdManager : public qm::ComponentOf<GoogleAdManager> {
public:
    static GoogleAdManager* _googleAdManager;

    // The services beside it, handed over where they are made together (they outlive scenes alike):
    // the language a failed video is reported in, and the music an interstitial pauses.
    struct Uses {
        Localization& language;
        AudioManager& audio;
    };
    void Join(Localization& language, AudioManager& audio) { uses_.emplace(Uses{language, audio}); }

    std::shared_ptr<qm::ads::admob::BannerView> bannerView;
    std::shared_ptr<qm::ads::admob::InterstitialAd> interstitialAd;
    std::shared_ptr<qm::ads::admob::RewardedAd> rewardedAd;
    AdType adType = AdType::AddCoin;
    bool isRemoveAd = false;
    float t = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRewardAd(AdType value);
    void ShowInterstitialAd();
    bool AdIsLoaded();
    VideoState RewardedVideo();
    void RemoveAds();
    void RewardIsLoaded(qm::Transform& button);
    void RewardYes();
    void Reward();

    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void RequestBannerAd();
    void HandleInitCompleteAction(const qm::ads::admob::InitializationStatus& status);

    // The rewarded video's reports.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleShowResult();
    void HandleRewardedAdClosed();
    // The interstitial's.
    void InterstitialAdOpening();
    void DestroyInterstitialAd();

    const LoadRetry& retry() const { return retry_; }

private:
    void HandleRewardedAdFailed();
    // Whether the selection names AdMob: only then does this adapter load, retry and mark the buttons.
    static bool Selected();
    qm::ads::admob::Client* client() const;

    std::optional<Uses> uses_;
    LoadRetry retry_;
    // Which rewarded-ad object is current; reports of an older one are stale.
    uint64_t serial_ = 0;
    uint64_t rewardedSerial_ = 0;  // the object whose reward was granted
};
