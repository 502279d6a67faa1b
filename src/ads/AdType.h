#pragma once
// What a rewarded ad is for, and which network serves it.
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
