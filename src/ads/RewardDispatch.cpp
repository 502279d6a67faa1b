/*
 * Keeps the handlers in a map built on first use, so registration does not depend on static
 * initialisation order.
 */
#include "ads/RewardDispatch.h"

#include <map>

namespace RewardDispatch {

namespace {
std::map<AdType, std::function<void()>>& Handlers() {
    static std::map<AdType, std::function<void()>> handlers;
    return handlers;
}
}  // namespace

void Handle(AdType adType, std::function<void()> handler) { Handlers()[adType] = std::move(handler); }

void Run(AdType adType) {
    const auto it = Handlers().find(adType);
    // An empty function counts as no handler, since calling it would throw.
    if (it != Handlers().end() && it->second) it->second();
}

}  // namespace RewardDispatch
