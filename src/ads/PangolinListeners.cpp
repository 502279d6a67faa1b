/*
 * Turns ad reports into state changes on the controller. A loaded video gets its close and
 * download listeners and is stored, while a failed load goes to the controller's retry path.
 * Closing a video drops it and asks for the next one; a rewarded video runs its reward first. The
 * listeners that touch the controller fetch it through their Ref and do nothing when that gives
 * null.
 */
#include "ads/PangolinListeners.h"

#include "ads/AdMarks.h"
#include "ads/RewardDispatch.h"
#include "platform/Log.h"

void PangolinController::RewardVideoAdListener::OnError(int, const std::string&) {
    if (PangolinController* p = pangolin.get()) p->RewardLoadFailed();
}

void PangolinController::RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<pgl::RewardVideoAd> ad) {
    PangolinController* p = pangolin.get();
    // A network's report may come after its controller left with its scene; it is dropped then.
    if (!p || !ad) return;
    // A new listener for this ad starts with closed_ false, so the guard against a second close
    // covers one video and not the next. Both listeners are set before the ad is stored, so an ad
    // taken from rewardAd already has them.
    ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(p));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>(p));
    p->rewardAd = std::move(ad);
    p->rewardRetry_.Succeeded();
    p->HandleLoaded();
}

void PangolinController::RewardAdInteractionListener::OnAdClose() {
    PangolinController* p = pangolin.get();
    if (!p || closed_) return;
    // Set before the reward runs, so a close report that arrives during the handler is turned away
    // too.
    closed_ = true;
    AdMarks::ResumeMusic(p->t);
    RewardDispatch::Run(p->adType);
    // From here on only p is used and no member of this listener, which the ad being let go may
    // own.
    p->rewardAd.reset();
    p->LoadRewardVideoAd();
}

void PangolinController::FullScreenVideoAdListener::OnError(int, const std::string&) {
    if (PangolinController* p = pangolin.get()) p->VideoLoadFailed();
}

void PangolinController::FullScreenVideoAdListener::OnFullScreenVideoAdLoad(
    std::shared_ptr<pgl::FullScreenVideoAd> ad) {
    PangolinController* p = pangolin.get();
    // As for the reward video: a late report finds no controller and is dropped.
    if (!p || !ad) return;
    ad->SetFullScreenVideoAdInteractionListener(std::make_shared<FullScreenAdInteractionListener>(p));
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>(p));
    p->fullScreenVideoAd = std::move(ad);
    p->videoRetry_.Succeeded();
}

void PangolinController::FullScreenAdInteractionListener::OnAdClose() {
    PangolinController* p = pangolin.get();
    if (!p || closed_) return;
    closed_ = true;
    p->fullScreenVideoAd.reset();
    p->LoadFullScreenVideoAd();
}

void PangolinController::ExpressAdListener::OnExpressAdLoad(const std::vector<std::shared_ptr<pgl::ExpressAd>>& ads) {
    PangolinController* p = pangolin.get();
    // A listener made with another type keeps and shows nothing; for type 1 the first ad is taken
    // and the rest are left.
    if (!p || ads.empty() || type != 1) return;
    p->mExpressBannerAd = ads[0];
    p->ShowExpressBannerAd();
}

void PangolinController::ExpressAdDislikeCallback::OnSelected(int, const std::string&) {
    if (PangolinController* p = pangolin.get()) p->DisposeBanner();
}

void PangolinController::AppDownloadListener::OnDownloadActive(long, long, const std::string&, const std::string&) {
    qm::Log::Info("下载中，点击下载区域暂停");
}

void PangolinController::AppDownloadListener::OnDownloadPaused(long, long, const std::string&, const std::string&) {
    qm::Log::Info("下载暂停，点击下载区域继续");
}

// The one download report logged as an error, so it still reaches standard error in headless runs,
// where Info lines are dropped.
void PangolinController::AppDownloadListener::OnDownloadFailed(long, long, const std::string&, const std::string&) {
    qm::Log::Error("下载失败，点击下载区域重新下载");
}

void PangolinController::AppDownloadListener::OnDownloadFinished(long, const std::string&, const std::string&) {
    qm::Log::Info("下载完成，点击下载区域重新下载");
}

void PangolinController::AppDownloadListener::OnInstalled(const std::string&, const std::string&) {
    qm::Log::Info("安装完成，点击下载区域打开");
}
