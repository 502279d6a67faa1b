#pragma once
// The Pangle adapter: keeps one rewarded and one full-screen video loaded, shows them when the facade
// asks, and rewards when the rewarded video closes, watched to its end or not.
#include <memory>
#include <optional>

#include "ads/AdType.h"
#include "ads/LoadRetry.h"
#include "platform/GameObject.h"
#include "platform/ads/PangleClient.h"

class Localization;

class PangolinController : public qm::ComponentOf<PangolinController> {
public:
    static PangolinController* _pangolinController;

    // The language a failed video is reported in, handed over where the two are made together.
    struct Uses {
        Localization& language;
    };
    void Join(Localization& language) { uses_.emplace(Uses{language}); }

    std::shared_ptr<qm::ads::pangle::RewardVideoAd> rewardAd;
    std::shared_ptr<qm::ads::pangle::AdNative> adNative;
    std::shared_ptr<qm::ads::pangle::Activity> activity;
    std::shared_ptr<qm::ads::pangle::FullScreenVideoAd> fullScreenVideoAd;
    std::shared_ptr<qm::ads::pangle::ExpressAd> mExpressBannerAd;
    float t = 0;
    AdType adType = AdType::AddCoin;

    bool isRewardedADLoaded() const { return rewardAd != nullptr; }
    VideoState RewardedVideo() const;
    bool InterstitialIsLoaded() const { return fullScreenVideoAd != nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowRewardedAd(AdType value);
    void ShowFullScreenVideoAd();
    void RewardIsLoaded(qm::Transform& button);
    void RewardYes();
    void Reward();

    void LoadRewardVideoAd();
    void LoadFullScreenVideoAd();
    void LoadExpressBannerAd();
    void ShowRewardAd();
    void ShowExpressBannerAd();
    void DisposeReward();
    void DisposeVideo();
    void DisposeBanner();
    // The availability refresh after a rewarded video has loaded.
    void HandleLoaded();
    qm::ads::pangle::AdNative& GetAdNative();
    std::shared_ptr<qm::ads::pangle::Activity> GetActivity();

    // The adapter's listeners; each holds the adapter it reports to.
    class RewardVideoAdListener;
    class RewardAdInteractionListener;
    class FullScreenVideoAdListener;
    class FullScreenAdInteractionListener;
    class ExpressAdListener;
    class ExpressAdInteractionListener;
    class ExpressAdDislikeCallback;
    class AppDownloadListener;
    class ExpressRewardVideoAdListener;
    class ExpressFullScreenVideoAdListener;

    const LoadRetry& rewardRetry() const { return rewardRetry_; }
    const LoadRetry& videoRetry() const { return videoRetry_; }

private:
    std::optional<Uses> uses_;
    friend class RewardVideoAdListener;
    friend class FullScreenVideoAdListener;
    // A failed load is tried again after a growing wait; meanwhile the buttons say no ad is at hand.
    void RewardLoadFailed();
    void VideoLoadFailed();
    qm::ads::pangle::Client* client() const;

    LoadRetry rewardRetry_, videoRetry_;
};
