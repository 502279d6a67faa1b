#pragma once
// The one table from a reward purpose to its handler; both networks' adapters go through it. The
// handlers are the controllers' above the ads, which the scene builder hands down into it.
#include <functional>

#include "ads/AdType.h"

namespace RewardDispatch {
// The handler of `adType` from now on (one a purpose; a later one replaces it).
void Handle(AdType adType, std::function<void()> handler);
// Runs the reward handler of `adType`; a purpose without one runs nothing.
void Run(AdType adType);
}  // namespace RewardDispatch
