#pragma once
// How each denomination looks, by its index in the denomination table: the value printed on the piece
// and on its compartment's plate, the piece's picture and its size at 100 pixels per world unit.
#include <array>
#include <string>

#include "data/Denominations.h"
#include "platform/Math.h"

namespace MoneyLook {

struct Look {
    const char* face;   // as printed on the piece and the compartment's plate
    int width, height;  // pixels of the single piece's picture; coins are sized by value
};

inline constexpr std::array<Look, Denominations::kCount> kLooks = {{
    {"$100", 160, 80},
    {"$50", 160, 80},
    {"$10", 160, 80},
    {"$5", 160, 80},
    {"$1", 160, 80},
    {"50¢", 92, 92},
    {"25¢", 86, 86},
    {"10¢", 68, 68},
    {"5¢", 78, 78},
    {"1¢", 72, 72},
}};

inline const Look& Of(int index) { return kLooks[static_cast<size_t>(index)]; }

// The single piece's picture: "money/note_KEY" or "money/coin_KEY".
inline std::string PieceSprite(int index) {
    return (Denominations::IsBanknote(index) ? "money/note_" : "money/coin_") + Denominations::Key(index);
}

// The value printed on a single piece, in pixels: legible at a glance, as on the compartment plates.
inline int FaceSize(int index) { return Denominations::IsBanknote(index) ? 28 : 30; }

// A banknote's value lies on a band along its top edge (pixels wide and high, from 4 pixels under the
// picture's top), so each note of a fan shows it; a coin's on its middle.
inline constexpr qm::Vec2 kNoteBand{96, 28};
inline qm::Vec2 FaceCentre(int index) {
    if (!Denominations::IsBanknote(index)) return {0, 0.01f};
    return {0, static_cast<float>(Of(index).height) / 200.0f - (4 + kNoteBand.y / 2) / 100.0f};
}

// The piece's size in world units.
inline qm::Vec2 PieceSize(int index) {
    return {static_cast<float>(Of(index).width) / 100.0f, static_cast<float>(Of(index).height) / 100.0f};
}

}  // namespace MoneyLook
