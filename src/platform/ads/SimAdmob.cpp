/*
 * Gives the AdMob-shaped client its ads: rewarded, interstitial and banner objects that pass loads
 * and shows to the shared SimAdNetwork and turn its callbacks into the handlers set on the ad. The
 * two full-screen kinds move through State, so Show goes ahead after a filled load and not
 * otherwise; a banner puts up its strip as soon as a load is filled. Callbacks hold weak pointers,
 * so the network does not keep a dropped ad alive and such an ad reports nothing. This relies on
 * ads being owned by a shared_ptr, which the Create methods see to.
 */
#include "platform/ads/SimAdmob.h"

#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/ads/SimAdNetwork.h"

namespace qm::ads {

namespace {

const admob::AdError kNoFill{3, "No fill."};

// Calls a handler on an ad that is kept alive for the call: the handler may drop the last reference.
template <class Self, class Ad, class... A, class... Args>
void Report(const std::weak_ptr<Self>& weak, std::function<void(A...)> Ad::*handler, const Args&... args) {
    std::shared_ptr<Self> ad = weak.lock();
    if (!ad) return;
    // The handler is copied out first, so one that replaces or clears itself while running does
    // not destroy the function being executed.
    auto fn = static_cast<Ad&>(*ad).*handler;
    if (fn) fn(args...);
}

// An ad stays Shown after its view closes, so one object can be shown once and the next ad needs a
// new object. Destroyed is reached by interstitials alone.
enum class State { Idle, Loading, Loaded, Failed, Shown, Destroyed };

class SimRewardedAd : public admob::RewardedAd, public std::enable_shared_from_this<SimRewardedAd> {
public:
    explicit SimRewardedAd(SimAdNetwork& net) : net_(net) {}
    void LoadAd(const admob::AdRequest&) override {
        // A load may be repeated from Loaded or Failed. Repeating it from Loaded takes the ad back
        // to Loading, so it cannot be shown until the new load is filled.
        if (state_ == State::Loading || state_ == State::Shown) return;
        state_ = State::Loading;
        std::weak_ptr<SimRewardedAd> w = weak_from_this();
        net_.Load("AdMob", w, [w](bool filled) {
            auto self = w.lock();
            if (!self) return;
            // The state is set before the handler runs, so a handler that calls Show from
            // OnAdLoaded finds the ad ready.
            self->state_ = filled ? State::Loaded : State::Failed;
            if (filled)
                Report(w, &RewardedAd::OnAdLoaded);
            else
                Report(w, &RewardedAd::OnAdFailedToLoad, kNoFill);
        });
    }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        if (state_ != State::Loaded) return;
        std::weak_ptr<SimRewardedAd> w = weak_from_this();
        bool shown = net_.Present(
            "AdMob", AdFormat::Rewarded,
            [w] {
                Report(w, &RewardedAd::OnUserEarnedReward, admob::Reward{"coins", 1});
            },
            [w] { Report(w, &RewardedAd::OnAdClosed); });
        // Another ad is on screen: the state stays Loaded, so the same ad can be shown later
        // without a new load.
        if (!shown) return;
        state_ = State::Shown;
        Report(w, &RewardedAd::OnAdOpening);
    }

private:
    SimAdNetwork& net_;
    State state_ = State::Idle;
};

class SimInterstitial : public admob::InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
public:
    explicit SimInterstitial(SimAdNetwork& net) : net_(net) {}
    void LoadAd(const admob::AdRequest&) override {
        // Stricter than the rewarded ad: a loaded interstitial keeps what it has, and a destroyed
        // one cannot be loaded again.
        if (state_ != State::Idle && state_ != State::Failed) return;
        state_ = State::Loading;
        std::weak_ptr<SimInterstitial> w = weak_from_this();
        net_.Load("AdMob", w, [w](bool filled) {
            auto self = w.lock();
            // Destroy may come during the load. The state is then no longer Loading, and the late
            // result is dropped instead of bringing the ad back to Loaded.
            if (!self || self->state_ != State::Loading) return;
            self->state_ = filled ? State::Loaded : State::Failed;
            if (filled)
                Report(w, &InterstitialAd::OnAdLoaded);
            else
                Report(w, &InterstitialAd::OnAdFailedToLoad, kNoFill);
        });
    }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        if (state_ != State::Loaded) return;
        std::weak_ptr<SimInterstitial> w = weak_from_this();
        // No completion callback is passed, since an interstitial earns nothing for being watched
        // to the end.
        if (!net_.Present("AdMob", AdFormat::Interstitial, nullptr, [w] { Report(w, &InterstitialAd::OnAdClosed); }))
            return;
        state_ = State::Shown;
        Report(w, &InterstitialAd::OnAdOpening);
    }
    void Destroy() override { state_ = State::Destroyed; }

private:
    SimAdNetwork& net_;
    State state_ = State::Idle;
};

class SimBanner : public admob::BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    explicit SimBanner(SimAdNetwork& net) : net_(net) {}
    void LoadAd(const admob::AdRequest&) override {
        if (destroyed_) return;
        std::weak_ptr<SimBanner> w = weak_from_this();
        net_.Load("AdMob", w, [w](bool filled) {
            auto self = w.lock();
            if (!self || self->destroyed_) return;
            // A second filled load keeps the strip already up and still reports loaded.
            if (filled) {
                // A loaded banner shows itself.
                if (!self->strip_) self->strip_ = self->net_.PresentBanner("AdMob");
                Report(w, &BannerView::OnAdLoaded);
            } else {
                Report(w, &BannerView::OnAdFailedToLoad, kNoFill);
            }
        });
    }
    void Destroy() override {
        destroyed_ = true;
        // The strip lives in a world, so it is removed through that world. With no strip up, or on
        // a second call, there is nothing to remove.
        if (GameObject* g = strip_.get()) g->world().Destroy(g);
        strip_.reset();
    }

private:
    SimAdNetwork& net_;
    bool destroyed_ = false;
    Ref<GameObject> strip_;
};

}  // namespace

void SimAdmob::Initialize(std::function<void(const admob::InitializationStatus&)> onComplete) {
    // The status comes back off the main loop in the real SDK; here a frame later.
    RunOnNextUpdate([onComplete] {
        if (onComplete) onComplete(admob::InitializationStatus{});
    });
}

// The unit id is recorded and not used further: ads behave the same whatever id they are made
// with.
std::shared_ptr<admob::RewardedAd> SimAdmob::CreateRewardedAd(const std::string& adUnitId) {
    created_.push_back(adUnitId);
    return std::make_shared<SimRewardedAd>(net_);
}

std::shared_ptr<admob::InterstitialAd> SimAdmob::CreateInterstitialAd(const std::string& adUnitId) {
    created_.push_back(adUnitId);
    return std::make_shared<SimInterstitial>(net_);
}

// Size and position are ignored; the strip is placed by the network's PresentBanner.
std::shared_ptr<admob::BannerView> SimAdmob::CreateBannerView(const std::string& adUnitId, admob::AdSize,
                                                              admob::AdPosition) {
    created_.push_back(adUnitId);
    return std::make_shared<SimBanner>(net_);
}

// Without a world there is no scheduler to wait on, and the work is dropped without running;
// Initialize's handler goes the same way.
void SimAdmob::RunOnNextUpdate(std::function<void()> work) {
    if (World* w = Engine::Get().world) w->scheduler().AfterAlways(0, std::move(work), true);
}

}  // namespace qm::ads
