#pragma once
// The desktop stand-in for both ad networks: loads that finish after a short delay on the game's frame
// clock, filled or not by the fill setting, and one ad on screen at a time in a full-screen view that
// takes every touch. The two SDK-shaped clients (SimAdmob, SimPangle) sit on top of it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdSettings.h"
#include "platform/ads/AdView.h"

namespace qm {
class World;
}

namespace qm::ads {

namespace admob {
class Client;
}
namespace pangle {
class Client;
}
class SimAdmob;
class SimPangle;

class SimAdNetwork {
public:
    // Builds the look of an ad view under the world's active scene; returns the view's driver.
    using ViewBuilder = std::function<AdView*(World&, const AdViewSetup&)>;

    explicit SimAdNetwork(const AdSettings& settings);
    ~SimAdNetwork();
    SimAdNetwork(const SimAdNetwork&) = delete;
    SimAdNetwork& operator=(const SimAdNetwork&) = delete;

    admob::Client& admob();
    pangle::Client& pangle();
    SimAdmob& simAdmob() { return *admob_; }
    SimPangle& simPangle() { return *pangle_; }

    Fill fill() const { return fill_; }
    // From now on: loads that finish later follow the new setting, on both networks.
    void SetFill(Fill f);
    // The same for one network ("AdMob" or "Pangle"), as when one network has no ads for a region.
    void SetFill(const std::string& network, Fill f);
    Fill fill(const std::string& network) const;
    float adLength() const { return length_; }
    void SetViewBuilder(ViewBuilder b) { builder_ = std::move(b); }

    // A load for `owner`: after the load delay, done(true) when filled, done(false) otherwise; dropped
    // when the owner is gone by then.
    void Load(std::weak_ptr<const void> owner, std::function<void(bool filled)> done) {
        Load("", std::move(owner), std::move(done));
    }
    // A load for one network's client, filled by that network's setting.
    void Load(const std::string& network, std::weak_ptr<const void> owner, std::function<void(bool filled)> done);
    // Puts an ad on screen; false when one is already showing. onComplete runs once when the ad has
    // played its length, onClose when the player closes it.
    bool Present(const std::string& network, AdFormat format, std::function<void()> onComplete,
                 std::function<void()> onClose);
    // A strip at the bottom of the screen for a banner; it does not take touches beyond itself.
    Ref<GameObject> PresentBanner(const std::string& network);

    // The ad on screen, or null (a closed one is gone at once, though its object stays till the frame ends).
    AdView* showing() const;
    int shownCount() const { return shown_; }
    int loadsStarted() const { return loads_; }

private:
    AdView* Build(World& w, const AdViewSetup& setup);

    Fill fill_;
    std::map<std::string, Fill> networkFill_;  // where one network was set apart from the other
    float length_;
    float loadSeconds_;
    ViewBuilder builder_;
    Ref<AdView> view_;
    int shown_ = 0;
    int loads_ = 0;
    std::unique_ptr<SimAdmob> admob_;
    std::unique_ptr<SimPangle> pangle_;
};

}  // namespace qm::ads
