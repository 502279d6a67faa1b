#include "ads/RewardRequest.h"

#include "ads/AdMiddleware.h"
#include "data/Localization.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace RewardRequest {

void Ask(AdType purpose) {
    if (Localization* loc = Localization::Instance) {
        // The button pressed is in the same world as the texts' controller.
        loc->button = qm::RefTo(loc->gameObject()->world().input().selected());
    }
    if (AdMiddleware* ads = AdMiddleware::_adMiddleware) ads->ShowRewardAd(purpose);
}

}  // namespace RewardRequest
