#pragma once
// The one table from a reward purpose to its handler; both networks' adapters go through it.
#include "ads/AdType.h"

namespace RewardDispatch {
// Runs the reward handler of `adType` on its controller's live instance; other values run nothing.
void Run(AdType adType);
}  // namespace RewardDispatch
