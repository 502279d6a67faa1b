#pragma once
// The one door every bonus goes through: forwards a rewarded-ad request to the selected network.
#include "ads/AdType.h"
#include "platform/GameObject.h"

class AdMiddleware : public qm::ComponentOf<AdMiddleware> {
public:
    static AdMiddleware* _adMiddleware;

    void Awake() override;
    void OnDestroy() override;

    void ShowRewardAd(AdType adType);
    void ShowInterstitialAd();
    bool AdIsLoaded();
    // The selected network's rewarded video.
    VideoState RewardedVideo();
};
