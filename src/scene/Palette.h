#pragma once
// The game's colours: warm wood and cream for the shop, teal for actions, red for danger, green for money.
#include "platform/Math.h"

namespace Palette {

inline constexpr qm::Color kCream{0.98f, 0.94f, 0.86f, 1};
inline constexpr qm::Color kCreamDark{0.93f, 0.86f, 0.74f, 1};
inline constexpr qm::Color kWood{0.55f, 0.36f, 0.22f, 1};
inline constexpr qm::Color kWoodDark{0.38f, 0.24f, 0.14f, 1};
inline constexpr qm::Color kWoodLight{0.74f, 0.53f, 0.34f, 1};
inline constexpr qm::Color kPanelDark{0.16f, 0.10f, 0.06f, 1};  // behind coloured texts
inline constexpr qm::Color kTeal{0.05f, 0.47f, 0.46f, 1};
inline constexpr qm::Color kTealDark{0.03f, 0.33f, 0.32f, 1};
inline constexpr qm::Color kRed{0.70f, 0.16f, 0.14f, 1};
inline constexpr qm::Color kGreen{0.13f, 0.42f, 0.15f, 1};
inline constexpr qm::Color kGold{0.98f, 0.78f, 0.22f, 1};
inline constexpr qm::Color kInk{0.24f, 0.17f, 0.12f, 1};
inline constexpr qm::Color kWhite{1, 1, 1, 1};
inline constexpr qm::Color kClear{1, 1, 1, 0};
inline constexpr qm::Color kDim{0.08f, 0.06f, 0.05f, 0};  // the dim layer starts fully transparent

}  // namespace Palette
