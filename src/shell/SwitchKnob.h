#pragma once
// The settings switches' knob: its picture's size and how far it slides each way from the track's
// middle. Wide enough that the longest word on it (Arabic "on") keeps a margin; the travel keeps
// it inside the 250-wide track.
namespace SwitchKnob {
constexpr int kWidth = 150;
constexpr int kHeight = 84;
constexpr float kTravel = 50.0f;
}  // namespace SwitchKnob
