#pragma once
// How every bonus button asks for a rewarded video: the pressed button is remembered (the ads mark
// it when no video is at hand) and the request goes to the facade with the bonus's purpose.
#include "ads/AdType.h"

namespace RewardRequest {
void Ask(AdType purpose);
}  // namespace RewardRequest
