/*
 * Declares the interfaces through which a caller loads and shows ads. The caller builds an AdSlot,
 * gets an AdNative from the Client and starts a load with a listener, which receives either an
 * error or the loaded ad. Video ads then take their own interaction listener and show themselves,
 * while express ads are shown and destroyed through the Client. Listeners are passed as shared
 * pointers, so an implementation can hold them for as long as it reports to them.
 */
#pragma once
// The Pangle-style client: an ad loader, slots built with a slot builder, and listener objects that the
// loaded ads report to, delivered on the game's main loop.
#include <memory>
#include <string>
#include <vector>

namespace qm::ads::pangle {

enum class Orientation { Vertical = 1, Horizontal = 2 };

struct AdSlot {
    std::string codeId;
    // Tells a size that was set from the zeros the fields start with; the builder sets it together
    // with the width and height.
    bool hasExpressSize = false;
    float expressWidth = 0, expressHeight = 0;
    bool supportDeepLink = false;
    int imageWidth = 0, imageHeight = 0;
    std::string userId, mediaExtra;
    int adCount = 1;
    Orientation orientation = Orientation::Vertical;
};

// Collects the slot's fields by chained calls, as each setter returns the builder itself. Setters
// check nothing, and a field that is never set keeps AdSlot's default, such as one ad in vertical
// orientation.
class AdSlotBuilder {
public:
    AdSlotBuilder& SetCodeId(std::string id) {
        s_.codeId = std::move(id);
        return *this;
    }
    AdSlotBuilder& SetExpressViewAcceptedSize(float w, float h) {
        s_.hasExpressSize = true;
        s_.expressWidth = w;
        s_.expressHeight = h;
        return *this;
    }
    AdSlotBuilder& SetSupportDeepLink(bool on) {
        s_.supportDeepLink = on;
        return *this;
    }
    AdSlotBuilder& SetImageAcceptedSize(int w, int h) {
        s_.imageWidth = w;
        s_.imageHeight = h;
        return *this;
    }
    AdSlotBuilder& SetUserID(std::string id) {
        s_.userId = std::move(id);
        return *this;
    }
    AdSlotBuilder& SetMediaExtra(std::string extra) {
        s_.mediaExtra = std::move(extra);
        return *this;
    }
    AdSlotBuilder& SetAdCount(int n) {
        s_.adCount = n;
        return *this;
    }
    AdSlotBuilder& SetOrientation(Orientation o) {
        s_.orientation = o;
        return *this;
    }
    // Returns a copy, so the builder can be changed and used again without touching slots already
    // built.
    AdSlot Build() const { return s_; }

private:
    AdSlot s_;
};

// The empty bodies here and in the other listeners let an implementer override only the events it
// cares about. An override should be marked so: one whose parameters differ slightly would
// otherwise compile and never be called.
class AppDownloadListener {
public:
    virtual ~AppDownloadListener() = default;
    virtual void OnIdle() {}
    virtual void OnDownloadActive(long /*totalBytes*/, long /*currBytes*/, const std::string& /*fileName*/,
                                  const std::string& /*appName*/) {}
    virtual void OnDownloadPaused(long /*totalBytes*/, long /*currBytes*/, const std::string& /*fileName*/,
                                  const std::string& /*appName*/) {}
    virtual void OnDownloadFailed(long /*totalBytes*/, long /*currBytes*/, const std::string& /*fileName*/,
                                  const std::string& /*appName*/) {}
    virtual void OnDownloadFinished(long /*totalBytes*/, const std::string& /*fileName*/,
                                    const std::string& /*appName*/) {}
    virtual void OnInstalled(const std::string& /*fileName*/, const std::string& /*appName*/) {}
};

// Events of one rewarded video while it is shown; loading is reported separately, to
// RewardVideoAdListener.
class RewardAdInteractionListener {
public:
    virtual ~RewardAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnVideoError() {}
    // The verdict is the first argument, so the call alone does not mean that the reward was
    // granted.
    virtual void OnRewardVerify(bool /*rewardVerify*/, int /*rewardAmount*/, const std::string& /*rewardName*/) {}
};

// Unlike the rewarded listener, this one has a skip event and no error or reward event.
class FullScreenVideoAdInteractionListener {
public:
    virtual ~FullScreenVideoAdInteractionListener() = default;
    virtual void OnAdShow() {}
    virtual void OnAdVideoBarClick() {}
    virtual void OnAdClose() {}
    virtual void OnVideoComplete() {}
    virtual void OnSkippedVideo() {}
};

// Handed over by RewardVideoAdListener::OnRewardVideoAdLoad. Listeners should be set before the
// show call, so that its first events have somewhere to go.
class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    virtual void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> l) = 0;
    virtual void SetDownloadListener(std::shared_ptr<AppDownloadListener> l) = 0;
    virtual void ShowRewardVideoAd() = 0;
};

class FullScreenVideoAd {
public:
    virtual ~FullScreenVideoAd() = default;
    virtual void SetFullScreenVideoAdInteractionListener(std::shared_ptr<FullScreenVideoAdInteractionListener> l) = 0;
    virtual void SetDownloadListener(std::shared_ptr<AppDownloadListener> l) = 0;
    virtual void ShowFullScreenVideoAd() = 0;
};

// Declared early because the listener below takes references to it before its definition.
class ExpressAd;

// Each event names its ad, so one listener can serve several. The reference carries no ownership;
// whoever needs the ad later must keep the shared pointer from OnExpressAdLoad.
class ExpressAdInteractionListener {
public:
    virtual ~ExpressAdInteractionListener() = default;
    virtual void OnAdClicked(ExpressAd& /*ad*/) {}
    virtual void OnAdShow(ExpressAd& /*ad*/) {}
    virtual void OnAdViewRenderSucc(ExpressAd& /*ad*/, float /*width*/, float /*height*/) {}
    virtual void OnAdViewRenderError(ExpressAd& /*ad*/, int /*code*/, const std::string& /*message*/) {}
    virtual void OnAdClose(ExpressAd& /*ad*/) {}
    virtual void OnAdRemove(ExpressAd& /*ad*/) {}
};

// These events do not name the ad, so telling several ads apart takes one callback object for
// each.
class ExpressAdDislikeCallback {
public:
    virtual ~ExpressAdDislikeCallback() = default;
    virtual void OnShow() {}
    virtual void OnSelected(int /*index*/, const std::string& /*value*/) {}
    virtual void OnCancel() {}
};

// Has no show call or interaction setter, unlike the video ads: both the showing and its listeners
// go through Client::ShowExpressBannerAd.
class ExpressAd {
public:
    virtual ~ExpressAd() = default;
    // In milliseconds, unlike the seconds used in AdSettings: 30 seconds is 30000.
    virtual void SetSlideIntervalTime(int milliseconds) = 0;
    virtual void SetDownloadListener(std::shared_ptr<AppDownloadListener> l) = 0;
};

// The load event brings the ad itself, while the cached event carries nothing, so a listener that
// wants to act on the latter must have stored the pointer from the former.
class RewardVideoAdListener {
public:
    virtual ~RewardVideoAdListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> /*ad*/) {}
    virtual void OnRewardVideoCached() {}
};

class FullScreenVideoAdListener {
public:
    virtual ~FullScreenVideoAdListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> /*ad*/) {}
    virtual void OnFullScreenVideoCached() {}
};

class ExpressAdListener {
public:
    virtual ~ExpressAdListener() = default;
    virtual void OnError(int /*code*/, const std::string& /*message*/) {}
    // Delivers a list, as a slot's adCount can ask for more than one; check that it is not empty
    // before taking the first.
    virtual void OnExpressAdLoad(const std::vector<std::shared_ptr<ExpressAd>>& /*ads*/) {}
};

// The ad loader.
class AdNative {
public:
    virtual ~AdNative() = default;
    virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) = 0;
    virtual void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdListener> listener) = 0;
    virtual void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<ExpressAdListener> listener) = 0;
};

// The host activity the SDK draws its views in.
class Activity {
public:
    // An opaque handle with nothing to call: it is obtained from Client::CurrentActivity and
    // passed back when a banner is shown.
    virtual ~Activity() = default;
};

class Client {
public:
    virtual ~Client() = default;
    virtual std::shared_ptr<AdNative> CreateAdNative() = 0;
    // Asks the player for the permissions the SDK needs, if they are missing.
    virtual void RequestPermissionIfNecessary() = 0;
    virtual std::shared_ptr<Activity> CurrentActivity() = 0;
    virtual void ShowExpressBannerAd(const std::shared_ptr<Activity>& activity, const std::shared_ptr<ExpressAd>& ad,
                                     std::shared_ptr<ExpressAdInteractionListener> interaction,
                                     std::shared_ptr<ExpressAdDislikeCallback> dislike) = 0;
    // Takes the same ad pointer that was given to ShowExpressBannerAd, so the caller has to keep
    // it while the banner is up.
    virtual void DestroyExpressAd(const std::shared_ptr<ExpressAd>& ad) = 0;
};

}  // namespace qm::ads::pangle
