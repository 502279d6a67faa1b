/*
 * Declares the nested classes that ad loads and shown ads report to. Each holds a qm::Ref to the
 * controller and not a plain pointer, because a report can come after the controller is gone; code
 * that needs the controller calls get() and tests the result. A video's load listener stores the
 * ad in the controller and gives it an interaction listener, which later hears the close. Being
 * nested, the classes can reach the controller's private retry state.
 */
#pragma once
// The Pangle adapter's listener classes: they turn the SDK's reports into the adapter's state changes.
#include <string>

#include "ads/PangolinController.h"
#include "platform/Ref.h"

namespace pgl = qm::ads::pangle;

class PangolinController::RewardVideoAdListener : public pgl::RewardVideoAdListener {
public:
    explicit RewardVideoAdListener(PangolinController* p) : pangolin(qm::RefTo(p)) {}
    qm::Ref<PangolinController> pangolin;
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<pgl::RewardVideoAd> ad) override;
};

// One object belongs to one loaded ad: the load listener makes a new one each time, so closed_
// needs no resetting.
class PangolinController::RewardAdInteractionListener : public pgl::RewardAdInteractionListener {
public:
    explicit RewardAdInteractionListener(PangolinController* p) : pangolin(qm::RefTo(p)) {}
    qm::Ref<PangolinController> pangolin;
    void OnAdClose() override;

private:
    bool closed_ = false;  // a second close report of the same video grants nothing
};

// Works like the rewarded load listener, but a successful load here triggers no availability
// refresh.
class PangolinController::FullScreenVideoAdListener : public pgl::FullScreenVideoAdListener {
public:
    explicit FullScreenVideoAdListener(PangolinController* p) : pangolin(qm::RefTo(p)) {}
    qm::Ref<PangolinController> pangolin;
    void OnError(int code, const std::string& message) override;
    void OnFullScreenVideoAdLoad(std::shared_ptr<pgl::FullScreenVideoAd> ad) override;
};

// The close grants no reward and leaves the music alone; it only drops the ad and loads the next.
class PangolinController::FullScreenAdInteractionListener : public pgl::FullScreenVideoAdInteractionListener {
public:
    explicit FullScreenAdInteractionListener(PangolinController* p) : pangolin(qm::RefTo(p)) {}
    qm::Ref<PangolinController> pangolin;
    void OnAdClose() override;

private:
    // Keeps a second close report from dropping the ad that was loaded after the first one and
    // starting yet another load.
    bool closed_ = false;
};

class PangolinController::ExpressAdListener : public pgl::ExpressAdListener {
public:
    ExpressAdListener(PangolinController* p, int t) : pangolin(qm::RefTo(p)), type(t) {}
    qm::Ref<PangolinController> pangolin;
    // Set by the maker and compared with 1 on load: with 1 the first ad is shown as the banner,
    // with 2 the report would be ignored.
    int type;
    void OnExpressAdLoad(const std::vector<std::shared_ptr<pgl::ExpressAd>>& ads) override;
};

// Overrides no report, so each one gets the base class's handling.
class PangolinController::ExpressAdInteractionListener : public pgl::ExpressAdInteractionListener {
public:
    ExpressAdInteractionListener(PangolinController* p, int t) : pangolin(qm::RefTo(p)), type(t) {}
    qm::Ref<PangolinController> pangolin;
    int type;
};

// Whatever the player picks has the same effect: OnSelected ignores index, value and type and
// disposes of the banner.
class PangolinController::ExpressAdDislikeCallback : public pgl::ExpressAdDislikeCallback {
public:
    ExpressAdDislikeCallback(PangolinController* p, int t) : pangolin(qm::RefTo(p)), type(t) {}
    qm::Ref<PangolinController> pangolin;
    int type;
    void OnSelected(int index, const std::string& value) override;
};

// The reports only write log lines and do not read pangolin, so they need no live controller.
class PangolinController::AppDownloadListener : public pgl::AppDownloadListener {
public:
    explicit AppDownloadListener(PangolinController* p) : pangolin(qm::RefTo(p)) {}
    qm::Ref<PangolinController> pangolin;
    void OnDownloadActive(long totalBytes, long currBytes, const std::string& fileName,
                          const std::string& appName) override;
    void OnDownloadPaused(long totalBytes, long currBytes, const std::string& fileName,
                          const std::string& appName) override;
    void OnDownloadFailed(long totalBytes, long currBytes, const std::string& fileName,
                          const std::string& appName) override;
    void OnDownloadFinished(long totalBytes, const std::string& fileName, const std::string& appName) override;
    void OnInstalled(const std::string& fileName, const std::string& appName) override;
};

// Never registered: every report does nothing.
class PangolinController::ExpressRewardVideoAdListener : public pgl::RewardVideoAdListener {
public:
    explicit ExpressRewardVideoAdListener(PangolinController* p) : pangolin(qm::RefTo(p)) {}
    qm::Ref<PangolinController> pangolin;
};

// Adds no override, so load and error reports do not reach the controller through it.
class PangolinController::ExpressFullScreenVideoAdListener : public pgl::FullScreenVideoAdListener {
public:
    explicit ExpressFullScreenVideoAdListener(PangolinController* p) : pangolin(qm::RefTo(p)) {}
    qm::Ref<PangolinController> pangolin;
};
