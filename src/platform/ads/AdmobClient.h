#pragma once
// The AdMob-style client: ad objects made for an ad unit id, each reporting through handlers that the
// caller registers, delivered on the game's main loop.
#include <functional>
#include <memory>
#include <string>

namespace qm::ads::admob {

// A new, empty ad request (targeting is never set).
struct AdRequest {};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdPosition { Top, Bottom };

// Smart banner: the full screen width, a height chosen for the screen.
struct AdSize {
    int width = -1, height = -2;
    static AdSize SmartBanner() { return {-1, -2}; }
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const Reward&)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the ad only once it has loaded; otherwise nothing happens.
    virtual void Show() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
};

struct InitializationStatus {
    bool ready = true;
};

class Client {
public:
    virtual ~Client() = default;
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    // Runs work on the main loop at its next update.
    virtual void RunOnNextUpdate(std::function<void()> work) = 0;
};

}  // namespace qm::ads::admob
