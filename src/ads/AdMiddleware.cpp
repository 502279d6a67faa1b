/*
 * Routes ad requests and availability questions to one of two network adapters. Each call reads
 * the selection afresh and then looks up that adapter's singleton, so nothing is cached between
 * calls. A missing adapter turns a show request into a no-op and a question into "no ad".
 */
#include "ads/AdMiddleware.h"

#include "ads/GoogleAdManager.h"
#include "ads/JudgeServerConnect.h"
#include "ads/PangolinController.h"

AdMiddleware* AdMiddleware::_adMiddleware = nullptr;

void AdMiddleware::Awake() { _adMiddleware = this; }

void AdMiddleware::OnDestroy() {
    // Clears the pointer only if it still names this object, so a later instance that took over in
    // Awake stays registered.
    if (_adMiddleware == this) _adMiddleware = nullptr;
}

namespace {
// Read at every call: the selection may change once the remote reply is in.
bool PangleSelected() {
    JudgeServerConnect* j = JudgeServerConnect::_judgeServerConnect;
    // With no JudgeServerConnect this is false, so calls fall to GoogleAdManager, as they do for
    // Facebook and EngineAds.
    return j && j->useADType == ADType::Pangle;
}
}  // namespace

void AdMiddleware::ShowRewardAd(AdType adType) {
    if (PangleSelected()) {
        if (PangolinController* p = PangolinController::_pangolinController) p->ShowRewardedAd(adType);
    } else if (GoogleAdManager* g = GoogleAdManager::_googleAdManager) {
        g->ShowRewardAd(adType);
    }
}

void AdMiddleware::ShowInterstitialAd() {
    if (PangleSelected()) {
        if (PangolinController* p = PangolinController::_pangolinController) p->ShowFullScreenVideoAd();
    } else if (GoogleAdManager* g = GoogleAdManager::_googleAdManager) {
        g->ShowInterstitialAd();
    }
}

bool AdMiddleware::AdIsLoaded() {
    if (PangleSelected()) {
        PangolinController* p = PangolinController::_pangolinController;
        return p && p->isRewardedADLoaded();
    }
    GoogleAdManager* g = GoogleAdManager::_googleAdManager;
    return g && g->AdIsLoaded();
}

VideoState AdMiddleware::RewardedVideo() {
    if (PangleSelected()) {
        PangolinController* p = PangolinController::_pangolinController;
        // A missing adapter reads as Unavailable rather than Loading, since no load could be on
        // its way.
        return p ? p->RewardedVideo() : VideoState::Unavailable;
    }
    GoogleAdManager* g = GoogleAdManager::_googleAdManager;
    return g ? g->RewardedVideo() : VideoState::Unavailable;
}
