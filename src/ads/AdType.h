#pragma once
// What a rewarded ad is for, which network serves it, and whether it has a video for the player.
#include <cstdint>

enum class AdType : int32_t {
    AddCoin = 0,
    Discount = 1,
    Double = 2,
    Welcome = 3,
    Curse = 4,
    SignDouble = 5,
    Daily = 6,
    CurseAd = 7,
    Information = 8,
    SellOut = 9,
    Failure = 10,
};

enum class ADType : int32_t { Admob = 0, Pangle = 1, Facebook = 2, EngineAds = 3 };

// Ready: a video can be shown now. Loading: one is on its way. Unavailable: the network cannot fill
// for now (its last load failed and the next try is still waiting) or there is no network at all.
enum class VideoState : int32_t { Ready, Loading, Unavailable };
