#pragma once
// The AdMob-style client on the simulated network. Closing a rewarded ad before its countdown ends
// means the player left before the reward: no earned report comes.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdmobClient.h"

namespace qm::ads {

class SimAdNetwork;

class SimAdmob : public admob::Client {
public:
    explicit SimAdmob(SimAdNetwork& net) : net_(net) {}

    void Initialize(std::function<void(const admob::InitializationStatus&)> onComplete) override;
    std::shared_ptr<admob::RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::shared_ptr<admob::InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<admob::BannerView> CreateBannerView(const std::string& adUnitId, admob::AdSize size,
                                                        admob::AdPosition position) override;
    void RunOnNextUpdate(std::function<void()> work) override;

    // What was asked of the network, for tests: the unit id of every ad object made, in order.
    const std::vector<std::string>& createdUnits() const { return created_; }

private:
    SimAdNetwork& net_;
    std::vector<std::string> created_;
};

}  // namespace qm::ads
