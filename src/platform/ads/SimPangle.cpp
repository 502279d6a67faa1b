/*
 * Gives the Pangle-shaped client its loaders and ads, playing out the listener calls over the
 * shared SimAdNetwork. A load goes through SimAdNative, which records the slot, waits for the
 * network and hands the listener either fresh ad objects or an error. Videos then show themselves
 * through SimVideo, which tracks whether the countdown has ended, while express banners are put up
 * and taken down by the client. Callbacks are tied to a weak pointer, so dropping a loader or a
 * video also drops the reports still due from it.
 */
#include "platform/ads/SimPangle.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ads/SimAdNetwork.h"

namespace qm::ads {

using namespace pangle;

namespace {

constexpr int kNoFillCode = 20001;
const char* const kNoFill = "no ad filled";

// A video shown once: the listener hears it shown, complete at the end of its countdown, and closed
// whenever the player closes it (skipped first when that was before the end).
template <class Interface, class Listener>
class SimVideo : public Interface, public std::enable_shared_from_this<SimVideo<Interface, Listener>> {
public:
    SimVideo(SimAdNetwork& net, AdFormat format) : net_(net), format_(format) {}
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> l) override { download_ = std::move(l); }

protected:
    // Shared by both video kinds. A refusal because another ad is showing leaves shown_ false, so
    // the same video can be tried again; after a successful show, further calls do nothing.
    void Show() {
        if (shown_) return;
        // The base class depends on template parameters, so weak_from_this is found only when
        // written with this->.
        std::weak_ptr<SimVideo> w = this->weak_from_this();
        bool ok = net_.Present(
            "Pangle", format_,
            [w] {
                auto self = w.lock();
                if (!self) return;
                // Noted even when no listener is set, so that a listener set before the close is
                // still told correctly whether the video was watched.
                self->watched_ = true;
                // The local copy keeps the listener alive through the call, even if the call
                // replaces interaction_.
                if (auto l = self->interaction_) self->Watched(*l);
            },
            [w] {
                auto self = w.lock();
                if (!self) return;
                if (auto l = self->interaction_) self->Closed(*l, self->watched_);
            });
        if (!ok) return;
        // Set before OnAdShow, so a listener that calls show again from there is turned away.
        shown_ = true;
        if (auto l = interaction_) l->OnAdShow();
    }
    // The two listener types name their reports differently, so each video kind translates the end
    // of the countdown and the close into its own calls.
    virtual void Watched(Listener& l) = 0;
    virtual void Closed(Listener& l, bool watched) = 0;

    std::shared_ptr<Listener> interaction_;

private:
    SimAdNetwork& net_;
    AdFormat format_;
    bool shown_ = false;
    bool watched_ = false;
    std::shared_ptr<AppDownloadListener> download_;
};

class SimRewardVideoAd : public SimVideo<RewardVideoAd, RewardAdInteractionListener> {
public:
    explicit SimRewardVideoAd(SimAdNetwork& net) : SimVideo(net, AdFormat::Rewarded) {}
    void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> l) override {
        interaction_ = std::move(l);
    }
    void ShowRewardVideoAd() override { Show(); }

private:
    // Completion is reported before the reward is verified, both in the same call. Closing early
    // skips this method, so neither report comes.
    void Watched(RewardAdInteractionListener& l) override {
        l.OnVideoComplete();
        l.OnRewardVerify(true, 1, "coins");
    }
    // The watched flag is ignored: a reward listener learns of an early close by the close
    // arriving with no verified reward before it.
    void Closed(RewardAdInteractionListener& l, bool) override { l.OnAdClose(); }
};

class SimFullScreenVideoAd : public SimVideo<FullScreenVideoAd, FullScreenVideoAdInteractionListener> {
public:
    explicit SimFullScreenVideoAd(SimAdNetwork& net) : SimVideo(net, AdFormat::FullScreenVideo) {}
    void SetFullScreenVideoAdInteractionListener(std::shared_ptr<FullScreenVideoAdInteractionListener> l) override {
        interaction_ = std::move(l);
    }
    void ShowFullScreenVideoAd() override { Show(); }

private:
    void Watched(FullScreenVideoAdInteractionListener& l) override { l.OnVideoComplete(); }
    // An early close gives OnSkippedVideo and then OnAdClose. After a full countdown
    // OnVideoComplete has already come, and the close gives OnAdClose alone.
    void Closed(FullScreenVideoAdInteractionListener& l, bool watched) override {
        if (!watched) l.OnSkippedVideo();
        l.OnAdClose();
    }
};

// A plain holder with no behaviour of its own. Its fields are public because SimPangle fills and
// clears them when showing and destroying the banner.
class SimExpressAd : public ExpressAd {
public:
    void SetSlideIntervalTime(int ms) override { slideMs = ms; }
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> l) override { download = std::move(l); }
    int slideMs = 0;
    std::shared_ptr<AppDownloadListener> download;
    std::shared_ptr<ExpressAdInteractionListener> interaction;
    std::shared_ptr<ExpressAdDislikeCallback> dislike;
    Ref<GameObject> strip;
};

// The loader is the owner of its loads: if the game drops it before the load delay is over, the
// listener hears neither success nor error.
class SimAdNative : public AdNative, public std::enable_shared_from_this<SimAdNative> {
public:
    explicit SimAdNative(SimPangle& client) : client_(client) {}
    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) override {
        client_.Record(SimPangle::Kind::Rewarded, slot);
        SimAdNetwork& net = client_.network();
        Load(listener, [&net](RewardVideoAdListener& l) {
            // The ad is handed over and reported cached in the same step, as there is no separate
            // download. A listener that shows it at once gets OnAdShow before the cached report.
            l.OnRewardVideoAdLoad(std::make_shared<SimRewardVideoAd>(net));
            l.OnRewardVideoCached();
        });
    }
    void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdListener> listener) override {
        client_.Record(SimPangle::Kind::FullScreen, slot);
        SimAdNetwork& net = client_.network();
        Load(listener, [&net](FullScreenVideoAdListener& l) {
            l.OnFullScreenVideoAdLoad(std::make_shared<SimFullScreenVideoAd>(net));
            l.OnFullScreenVideoCached();
        });
    }
    void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<ExpressAdListener> listener) override {
        client_.Record(SimPangle::Kind::Express, slot);
        // Copied now because the slot is a reference that may be gone by the time the load
        // finishes.
        const int count = slot.adCount;
        Load(listener, [count](ExpressAdListener& l) {
            std::vector<std::shared_ptr<ExpressAd>> ads;
            // A count of 3 gives three independent ads, each with its own strip. Zero or less
            // gives an empty list, still reported as a successful load.
            for (int i = 0; i < count; ++i) ads.push_back(std::make_shared<SimExpressAd>());
            l.OnExpressAdLoad(ads);
        });
    }

private:
    // The listener hears an error on no fill, or `loaded` with the new ad.
    template <class Listener, class Loaded>
    void Load(std::shared_ptr<Listener> listener, Loaded loaded) {
        client_.network().Load("Pangle", weak_from_this(), [listener, loaded](bool filled) {
            if (!listener) return;
            if (filled)
                loaded(*listener);
            else
                listener->OnError(kNoFillCode, kNoFill);
        });
    }

    SimPangle& client_;
};

}  // namespace

std::shared_ptr<AdNative> SimPangle::CreateAdNative() {
    ++adNatives_;
    return std::make_shared<SimAdNative>(*this);
}

// One Activity is made on the first call and shared by later ones, while the counter goes up on
// each call.
std::shared_ptr<Activity> SimPangle::CurrentActivity() {
    ++activities_;
    if (!activity_) activity_ = std::make_shared<Activity>();
    return activity_;
}

void SimPangle::ShowExpressBannerAd(const std::shared_ptr<Activity>&, const std::shared_ptr<ExpressAd>& ad,
                                    std::shared_ptr<ExpressAdInteractionListener> interaction,
                                    std::shared_ptr<ExpressAdDislikeCallback> dislike) {
    auto* sim = dynamic_cast<SimExpressAd*>(ad.get());
    // Turns away a null ad, an ad of another type, and one whose strip is already up, before its
    // stored listeners are touched.
    if (!sim || sim->strip) return;
    sim->interaction = std::move(interaction);
    sim->dislike = std::move(dislike);
    sim->strip = net_.PresentBanner("Pangle");
    // Shown and rendered are both reported before this call returns, so the listener must be ready
    // for them by then.
    if (sim->interaction) {
        sim->interaction->OnAdShow(*ad);
        sim->interaction->OnAdViewRenderSucc(*ad, 0, 40);
    }
}

void SimPangle::DestroyExpressAd(const std::shared_ptr<ExpressAd>& ad) {
    auto* sim = dynamic_cast<SimExpressAd*>(ad.get());
    // The cast of a null pointer is null, so a null ad is simply ignored.
    if (!sim) return;
    if (GameObject* g = sim->strip.get()) g->world().Destroy(g);
    // With the strip cleared, the same ad can be shown again.
    sim->strip.reset();
}

}  // namespace qm::ads
