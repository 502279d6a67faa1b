#pragma once
// Where things sit, per screen. World values are camera units; UI values are canvas pixels of the
// 1080 x 1920 reference with the origin at the centre and y up.
#include "platform/Math.h"
#include "shell/Geometry.h"

namespace Layout {

// Camera.
inline constexpr float kVisibleHalfWidth = 5.376f;

// Home screen (world, root at the origin).
namespace Home {
inline constexpr float kStreetY = Geometry::kStreetY;
inline constexpr qm::Vec2 kShopFrontPos{0.0f, 1.2f};
inline constexpr qm::Vec2 kShopFrontSize{9.6f, 9.0f};
}  // namespace Home

// Counter strip (world, local to HomeBtn.main; the counter line is local y = 0).
namespace Counter {
inline constexpr float kStripHalfHeight = 15.0f;
inline constexpr float kWidth = 10.8f;
inline constexpr float kGuestX = Geometry::kGuestX;
inline constexpr float kCounterTop = 0.3f;  // the counter board's upper edge
}  // namespace Counter

// Canvas.
namespace Ui {
inline constexpr qm::Vec2 kCoinPos{-300, 860};
inline constexpr qm::Vec2 kCoinSize{420, 110};
inline constexpr qm::Vec2 kSettingsPos{440, 860};
inline constexpr qm::Vec2 kCoinOfferPos{-40, 860};
inline constexpr qm::Vec2 kRoundButton{120, 120};
inline constexpr qm::Vec2 kStartPos{0, -640};
inline constexpr qm::Vec2 kStartSize{460, 150};
inline constexpr qm::Vec2 kWarehouseHomePos{-190, -840};
// Storage's way back: in the top bar's row, right of the balance, so neither the item card nor a
// shelf ever lies on it.
inline constexpr qm::Vec2 kStorageBackPos{110, 860};
// The daily gift: under the settings button, its one place on the home screen and the counter (also
// while money is counted there: the pieces handed out keep clear of it). Storage never shows it.
inline constexpr qm::Vec2 kSignPos{420, 715};
// Its caption's plate hangs under it, a little towards the middle so that the words keep clear of
// the screen's edge.
inline constexpr qm::Vec2 kSignCaptionOffset{-20, -70};
inline constexpr qm::Vec2 kSignCaptionSize{220, 58};
inline constexpr qm::Vec2 kDecorationHomePos{190, -840};
inline constexpr qm::Vec2 kSideButton{260, 120};
inline constexpr qm::Vec2 kPanelSize{860, 1000};
inline constexpr qm::Vec2 kCloseOffset{370, 440};
}  // namespace Ui

// Loading screen (canvas).
namespace Loading {
inline constexpr qm::Vec2 kBarPos{0, -420};
inline constexpr qm::Vec2 kBarSize{760, 56};
inline constexpr float kScrollStartY = -140.0f;
inline constexpr float kScrollX = 400.0f;  // beside the logo, not across it
inline constexpr qm::Vec2 kTitlePos{0, 420};
}  // namespace Loading

}  // namespace Layout
