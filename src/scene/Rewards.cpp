/*
 * Ties each rewarded video's type to the controller method that pays it out. RegisterScenes runs
 * this before it registers the scenes, so a handler keeps just the method pointer and looks up the
 * controller when the reward is due.
 */
#include "ads/RewardDispatch.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "home/SignIn.h"
#include "scene/SceneBuilder.h"
#include "warehouse/WarehouseBtn.h"

namespace SceneBuilder {

namespace {
// The reward runs on its controller's live instance, if the scene has one.
template <class Controller>
void On(AdType adType, void (Controller::*reward)()) {
    RewardDispatch::Handle(adType, [reward] {
        if (Controller* c = Controller::Instance) (c->*reward)();
    });
}
}  // namespace

void HandDownRewards() {
    On(AdType::AddCoin, &HomeBtn::AddCoinAd);
    On(AdType::Discount, &MainBtn::DiscountAd);
    On(AdType::Double, &MainBtn::DoubleAd);
    On(AdType::Welcome, &MainBtn::VipAd);
    // Type and method names do not match here: Curse runs CallPoliceAd, while CurseAd runs
    // CatchDoubleAd.
    On(AdType::Curse, &MainBtn::CallPoliceAd);
    On(AdType::SignDouble, &SignIn::DoubleSignBtnOnClickAd);
    On(AdType::Daily, &MainBtn::DailyBtnAd);
    On(AdType::CurseAd, &MainBtn::CatchDoubleAd);
    On(AdType::Information, &WarehouseBtn::RepairOpenAd);
    On(AdType::SellOut, &WarehouseBtn::SellOutDoubleAd);
    On(AdType::Failure, &WarehouseBtn::AgainAd);
}

}  // namespace SceneBuilder
