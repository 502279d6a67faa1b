#pragma once
// The Pangle-style client on the simulated network. A shown video may be closed at any time; the close
// report comes either way, and the complete and verified reports only once the countdown has ended.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/PangleClient.h"

namespace qm::ads {

class SimAdNetwork;

class SimPangle : public pangle::Client {
public:
    explicit SimPangle(SimAdNetwork& net) : net_(net) {}

    std::shared_ptr<pangle::AdNative> CreateAdNative() override;
    void RequestPermissionIfNecessary() override { ++permissionRequests_; }
    std::shared_ptr<pangle::Activity> CurrentActivity() override;
    void ShowExpressBannerAd(const std::shared_ptr<pangle::Activity>& activity,
                             const std::shared_ptr<pangle::ExpressAd>& ad,
                             std::shared_ptr<pangle::ExpressAdInteractionListener> interaction,
                             std::shared_ptr<pangle::ExpressAdDislikeCallback> dislike) override;
    void DestroyExpressAd(const std::shared_ptr<pangle::ExpressAd>& ad) override;

    // What was asked of the network, for tests.
    enum class Kind { Rewarded, FullScreen, Express };
    struct LoadRecord {
        Kind kind;
        pangle::AdSlot slot;
    };
    const std::vector<LoadRecord>& loads() const { return loads_; }
    int permissionRequests() const { return permissionRequests_; }
    int adNativesMade() const { return adNatives_; }
    int activitiesAsked() const { return activities_; }
    void Record(Kind k, const pangle::AdSlot& slot) { loads_.push_back({k, slot}); }
    SimAdNetwork& network() { return net_; }

private:
    SimAdNetwork& net_;
    std::shared_ptr<pangle::Activity> activity_;
    std::vector<LoadRecord> loads_;
    int permissionRequests_ = 0;
    int adNatives_ = 0;
    int activities_ = 0;
};

}  // namespace qm::ads
