#pragma once
// Measures of the game world that both the controllers and the scene builder use, in world units
// of the camera (its visible width is 10.752, half of it 5.376).
namespace Geometry {

// A warehouse room is one screen wide; the rooms stand side by side.
inline constexpr float kRoomWidth = 10.8f;
// A room's shelf holds 8 small items, its floor 4 big ones.
inline constexpr int kShelfSlots = 8;
inline constexpr int kFloorSlots = 4;

// Guests stand at the counter at x = -1.5, their feet on the counter line.
inline constexpr float kGuestX = -1.5f;
// Guests enter and leave at x = +-8, off stage (the view ends at +-5.376).
inline constexpr float kOffStageX = 8.0f;
// The home screen's street line, along which the first guest walks.
inline constexpr float kStreetY = -5.0f;

// A release that moved less than this along x since its press is a tap on a warehouse article or
// the expansion sign; more is the start of a drag along the rooms.
inline constexpr float kTapTolerance = 0.1f;

}  // namespace Geometry
