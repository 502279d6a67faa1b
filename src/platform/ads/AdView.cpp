/*
 * Drives one ad's countdown: Update adds unscaled frame time, redraws through Refresh and reports
 * completion, while Close takes the view down and reports that. The flags done_ and closed_ only
 * go from false to true, so each handler runs at most once. Closing does not wait for the
 * countdown, so onClose alone does not mean the ad was watched.
 */
#include "platform/ads/AdView.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace qm::ads {

void AdView::Awake() {
    // Only one ad shows at a time: the newest view holds the name.
    gameObject()->world().registry().AddOperation(kCloseOperation, weak_from_this(), [this] { Close(); });
}

void AdView::Update() {
    if (closed_) return;
    elapsed += gameObject()->world().time().unscaledDeltaTime;
    Refresh();
    if (!done_ && elapsed >= length) {
        done_ = true;
        if (auto fn = onComplete) fn();
    }
}

void AdView::Refresh() {
    // With length 5, elapsed 2 and 4 ticks, left is 0.6 and the loop stops at 3, since 3 is not
    // below 2.4.
    const float left = length > 0 ? remaining() / length : 0.0f;
    const size_t n = ticks.size();
    size_t lit = 0;
    while (lit < n && static_cast<float>(lit) < left * static_cast<float>(n)) ++lit;
    // The ring changes a few times an ad; each tick is reached only then.
    if (lit != litShown_ || n != ticksShown_ || tickLit != litColour_ || tickSpent != spentColour_) {
        litShown_ = lit;
        ticksShown_ = n;
        litColour_ = tickLit;
        spentColour_ = tickSpent;
        for (size_t i = 0; i < n; ++i)
            if (Image* t = ticks[i].get()) t->color = i < lit ? tickLit : tickSpent;
    }
    if (GameObject* g = playingHint.get()) g->SetActive(remaining() > 0);
    if (GameObject* g = watchedHint.get()) g->SetActive(remaining() <= 0);
    if (Text* s = seconds.get()) {
        // Rounds up, so 0.2 seconds left still reads 1.
        const int whole = static_cast<int>(std::ceil(remaining()));
        s->text = whole > 0 ? std::to_string(whole) : "";
    }
}

void AdView::Close() {
    if (closed_) return;
    // Set before onClose runs, so a Close called from that handler returns at once.
    closed_ = true;
    World& w = gameObject()->world();
    if (w.input().modal() == gameObject()) w.input().SetModal(nullptr);
    w.Destroy(gameObject());
    if (auto fn = onClose) fn();
}

}  // namespace qm::ads
