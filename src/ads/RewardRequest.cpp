#include "ads/RewardRequest.h"

#include "ads/AdMiddleware.h"
#include "data/Localization.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace RewardRequest {

void Ask(AdType purpose) {
    if (Localization* loc = Localization::Instance) {
        qm::World* w = qm::Engine::Get().world;
        loc->button = w ? qm::RefTo(w->input().selected()) : qm::Ref<qm::GameObject>();
    }
    if (AdMiddleware* ads = AdMiddleware::_adMiddleware) ads->ShowRewardAd(purpose);
}

}  // namespace RewardRequest
