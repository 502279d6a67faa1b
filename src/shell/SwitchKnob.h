#pragma once
// The settings switches: the knob's picture, wide enough that the longest word on it (Arabic
// "on") keeps a margin, how far it slides each way from the track's middle, and the track that
// holds it at both ends.
namespace SwitchKnob {
constexpr int kWidth = 150;
constexpr int kHeight = 84;
constexpr float kTravel = 60.0f;
constexpr int kTrackWidth = 280;
constexpr int kTrackHeight = 96;
}  // namespace SwitchKnob
