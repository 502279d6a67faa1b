#include "platform/ads/SimPangle.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ads/SimAdNetwork.h"

namespace qm::ads {

using namespace pangle;

namespace {

constexpr int kNoFillCode = 20001;
const char* const kNoFill = "no ad filled";

class SimRewardVideoAd : public RewardVideoAd, public std::enable_shared_from_this<SimRewardVideoAd> {
public:
    explicit SimRewardVideoAd(SimAdNetwork& net) : net_(net) {}
    void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> l) override { interaction_ = std::move(l); }
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> l) override { download_ = std::move(l); }
    void ShowRewardVideoAd() override {
        if (shown_) return;
        std::weak_ptr<SimRewardVideoAd> w = weak_from_this();
        bool ok = net_.Present(
            "Pangle", AdFormat::Rewarded,
            [w] {
                auto self = w.lock();
                if (!self || !self->interaction_) return;
                auto l = self->interaction_;
                l->OnVideoComplete();
                l->OnRewardVerify(true, 1, "coins");
            },
            [w] {
                auto self = w.lock();
                if (self && self->interaction_) {
                    auto l = self->interaction_;
                    l->OnAdClose();
                }
            });
        if (!ok) return;
        shown_ = true;
        if (auto l = interaction_) l->OnAdShow();
    }

private:
    SimAdNetwork& net_;
    bool shown_ = false;
    std::shared_ptr<RewardAdInteractionListener> interaction_;
    std::shared_ptr<AppDownloadListener> download_;
};

class SimFullScreenVideoAd : public FullScreenVideoAd, public std::enable_shared_from_this<SimFullScreenVideoAd> {
public:
    explicit SimFullScreenVideoAd(SimAdNetwork& net) : net_(net) {}
    void SetFullScreenVideoAdInteractionListener(std::shared_ptr<FullScreenVideoAdInteractionListener> l) override {
        interaction_ = std::move(l);
    }
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> l) override { download_ = std::move(l); }
    void ShowFullScreenVideoAd() override {
        if (shown_) return;
        std::weak_ptr<SimFullScreenVideoAd> w = weak_from_this();
        bool ok = net_.Present(
            "Pangle", AdFormat::FullScreenVideo,
            [w] {
                auto self = w.lock();
                if (!self) return;
                self->watched_ = true;
                if (auto l = self->interaction_) l->OnVideoComplete();
            },
            [w] {
                auto self = w.lock();
                if (!self || !self->interaction_) return;
                auto l = self->interaction_;
                if (!self->watched_) l->OnSkippedVideo();
                l->OnAdClose();
            });
        if (!ok) return;
        shown_ = true;
        if (auto l = interaction_) l->OnAdShow();
    }

private:
    SimAdNetwork& net_;
    bool shown_ = false;
    bool watched_ = false;
    std::shared_ptr<FullScreenVideoAdInteractionListener> interaction_;
    std::shared_ptr<AppDownloadListener> download_;
};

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

class SimAdNative : public AdNative, public std::enable_shared_from_this<SimAdNative> {
public:
    explicit SimAdNative(SimPangle& client) : client_(client) {}
    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) override {
        client_.Record(SimPangle::Kind::Rewarded, slot);
        SimAdNetwork& net = client_.network();
        Load(listener, [&net](RewardVideoAdListener& l) {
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
        const int count = slot.adCount;
        Load(listener, [count](ExpressAdListener& l) {
            std::vector<std::shared_ptr<ExpressAd>> ads;
            for (int i = 0; i < count; ++i) ads.push_back(std::make_shared<SimExpressAd>());
            l.OnExpressAdLoad(ads);
        });
    }

private:
    // The listener hears an error on no fill, or `loaded` with the new ad.
    template <class Listener, class Loaded>
    void Load(std::shared_ptr<Listener> listener, Loaded loaded) {
        client_.network().Load(weak_from_this(), [listener, loaded](bool filled) {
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

std::shared_ptr<Activity> SimPangle::CurrentActivity() {
    ++activities_;
    if (!activity_) activity_ = std::make_shared<Activity>();
    return activity_;
}

void SimPangle::ShowExpressBannerAd(const std::shared_ptr<Activity>&, const std::shared_ptr<ExpressAd>& ad,
                                    std::shared_ptr<ExpressAdInteractionListener> interaction,
                                    std::shared_ptr<ExpressAdDislikeCallback> dislike) {
    auto* sim = dynamic_cast<SimExpressAd*>(ad.get());
    if (!sim || sim->strip) return;
    sim->interaction = std::move(interaction);
    sim->dislike = std::move(dislike);
    sim->strip = net_.PresentBanner("Pangle");
    if (sim->interaction) {
        sim->interaction->OnAdShow(*ad);
        sim->interaction->OnAdViewRenderSucc(*ad, 0, 40);
    }
}

void SimPangle::DestroyExpressAd(const std::shared_ptr<ExpressAd>& ad) {
    auto* sim = dynamic_cast<SimExpressAd*>(ad.get());
    if (!sim) return;
    if (GameObject* g = sim->strip.get()) g->world().Destroy(g);
    sim->strip.reset();
}

}  // namespace qm::ads
