#pragma once
// Help while counting, never moving money itself: after a piece is dropped on the wrong
// compartment the right one glows for a moment, and with "Hints" on, while paying out or giving
// change, the compartment a greedy count would take next pulses after a few idle seconds.
#include <array>
#include <optional>
#include <vector>

#include "data/Denominations.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "shell/Crew.h"

namespace qm {
class KeyValueStore;
}

class CountingHint : public qm::ComponentOf<CountingHint> {
public:
    static CountingHint* Instance;
    static constexpr float kRightSeconds = 1.0f;
    static constexpr float kIdleSeconds = 3.0f;
    // The store key of the switch; on (1) by default.
    static constexpr const char* kKey = "Hints";

    // What the hints read, taken from the crew once the scene is built.
    struct Uses {
        MainManager& main;
        Screens& screens;
        Encounter& encounter;
        DataManager& data;
        Localization& language;
    };
    void Join(const Crew& crew) {
        uses_.emplace(Uses{crew.main, crew.screens, crew.encounter, crew.data, crew.language});
    }

    std::array<qm::Ref<qm::GameObject>, Denominations::kCount> right, pulse;  // per compartment, hidden at rest
    // The settings panel's switch: its knob slides to x = SwitchKnob::kTravel for on, its negative for off.
    qm::Ref<qm::GameObject> knob;
    qm::Ref<qm::GameObject> track;
    // The knob's pictures by language (Chinese, English, Arabic), each on then off: the same as
    // the panel's other switches.
    std::array<std::vector<qm::SpritePtr>, 3> knobs;
    void Toggle();
    void ShowSwitch(bool slide);

    // Shows which compartment a refused piece belongs to.
    void ShowRight(int index);
    // The compartment a greedy count takes next for `owed` cents from the drawer, or -1.
    int GreedyNext(int32_t owed) const;
    // The stored switch, read through this game's store.
    bool Enabled() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Counting idle time towards the pulse, breathing it, or timing a glow.
    bool Busy() const override { return hasSignature_ || rightShown_ || pulsed_ != -1; }

private:
    std::optional<Uses> uses_;
    std::array<double, Denominations::kCount> rightUntil_{};
    // The amounts last read from the store, kept until it is written again; next_ is -2 until the
    // greedy count was worked out for them.
    const qm::KeyValueStore* readStore_ = nullptr;
    uint64_t readVersion_ = 0;
    int32_t owed_ = 0;
    uint64_t signature_ = 0;
    int next_ = -2;
    // The world's hierarchy version when the glows were last put right, whether a right glow was
    // still up then, and the compartment that pulsed.
    uint64_t glowsSeenAt_ = ~uint64_t{0};
    bool rightShown_ = false;
    int pulsed_ = -1;
    uint64_t lastSignature_ = 0;
    bool hasSignature_ = false;
    double idle_ = 0;
    bool switchShown_ = false;
    int shownLanguage_ = -1;
};
