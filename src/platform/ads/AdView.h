#pragma once
// The full-screen ad a simulated network shows: it counts the ad's length down on the unscaled clock,
// says once when the ad has been watched, and closes by its close button. Its look is built by
// whoever installs a view builder; the component only drives it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace qm::ads {

enum class AdFormat { Rewarded, Interstitial, FullScreenVideo, Banner };

struct AdViewSetup {
    std::string network;  // "AdMob" or "Pangle"
    AdFormat format = AdFormat::Rewarded;
    float length = 5.0f;
    int sponsor = 0;  // which made-up sponsor the ad is for
};

class AdView : public ComponentOf<AdView> {
public:
    // The operation the close button is wired to; registered by the view while it lives, so a tap,
    // a script's press and `ad leave` all close it the same way.
    static constexpr const char* kCloseOperation = "Ad.Close";

    float length = 5.0f;
    float elapsed = 0.0f;
    // The countdown ring: tick i stays lit while more than i / count of the ad is left.
    std::vector<Ref<Image>> ticks;
    Color tickLit = Color::White(), tickSpent{1, 1, 1, 0.2f};
    Ref<Text> seconds;                         // whole seconds left; empty once watched
    Ref<GameObject> playingHint, watchedHint;  // shown while the ad plays, and once it has been watched
    Ref<Button> closeButton;
    std::function<void()> onComplete;  // once, when the countdown ends
    std::function<void()> onClose;

    bool complete() const { return done_; }
    void Awake() override;
    float remaining() const { return length > elapsed ? length - elapsed : 0.0f; }
    void Update() override;
    // Counting down until the ad has been watched.
    bool Busy() const override { return !closed_ && !done_; }
    // The close button: the view goes, then the close is reported.
    void Close();
    // Draws the current countdown (also right after building).
    void Refresh();

private:
    bool done_ = false;
    bool closed_ = false;
    size_t litShown_ = SIZE_MAX, ticksShown_ = 0;  // the ring as last drawn
    Color litColour_, spentColour_;
};

}  // namespace qm::ads
