#include "ads/AdMiddleware.h"

#include "ads/RewardDispatch.h"

AdMiddleware* AdMiddleware::_adMiddleware = nullptr;

void AdMiddleware::Awake() { _adMiddleware = this; }

void AdMiddleware::OnDestroy() {
    if (_adMiddleware == this) _adMiddleware = nullptr;
}

// Until the network adapters are in, a request is rewarded at once.
void AdMiddleware::ShowRewardAd(AdType adType) { RewardDispatch::Run(adType); }

void AdMiddleware::ShowInterstitialAd() {}

bool AdMiddleware::AdIsLoaded() { return true; }
