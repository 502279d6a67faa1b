/*
 * Calls the one handler that pays out a given reward purpose. It runs on the controller's Instance
 * pointer, and when that is null the reward is dropped, not kept for later.
 */
#include "ads/RewardDispatch.h"

#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "home/SignIn.h"
#include "warehouse/WarehouseBtn.h"

namespace RewardDispatch {

void Run(AdType adType) {
    // Either may be null; both are fetched whatever the purpose, so the test stands in the case
    // that uses them.
    MainBtn* mb = MainBtn::Instance;
    WarehouseBtn* wb = WarehouseBtn::Instance;
    switch (adType) {
        case AdType::AddCoin:
            if (HomeBtn::Instance) HomeBtn::Instance->AddCoinAd();
            break;
        case AdType::Discount:
            if (mb) mb->DiscountAd();
            break;
        case AdType::Double:
            if (mb) mb->DoubleAd();
            break;
        case AdType::Welcome:
            if (mb) mb->VipAd();
            break;
        case AdType::Curse:
            if (mb) mb->CallPoliceAd();
            break;
        case AdType::SignDouble:
            if (SignIn::Instance) SignIn::Instance->DoubleSignBtnOnClickAd();
            break;
        case AdType::Daily:
            if (mb) mb->DailyBtnAd();
            break;
        // Curse and CurseAd are separate purposes: the first runs CallPoliceAd, this one
        // CatchDoubleAd.
        case AdType::CurseAd:
            if (mb) mb->CatchDoubleAd();
            break;
        case AdType::Information:
            if (wb) wb->RepairOpenAd();
            break;
        case AdType::SellOut:
            if (wb) wb->SellOutDoubleAd();
            break;
        case AdType::Failure:
            if (wb) wb->AgainAd();
            break;
    }
}

}  // namespace RewardDispatch
