#pragma once
// Where pieces of money lie, local to the counter strip (the counter line is y = 0): the pieces
// handed out on the counter, and the buyer's cash on the mat. Each value has a column of its own;
// identical pieces fan out down (or up) their column, a fixed step apart, so each shows and a piece
// taken away leaves the others where they lie.
#include <array>

#include "data/Denominations.h"
#include "platform/Math.h"

namespace PieceLayout {

// The least touch area of a piece, world units (144 canvas pixels and a little over).
inline constexpr float kTouch = 1.45f;

// Pieces of one column per fan line; further pieces go in between the first line's, then over them.
inline constexpr int kPerLine = 4;

// The counter: banknotes in a row along the counter's back, coins in a row along its front, each
// value in a fixed column (largest on the left), clear of the drawer and of the buttons at the top
// right of short screens. Slot k of a column is its (k + 1)-th piece; a coin's place depends on its
// size (world units), so that the coins over it leave its value in view.
qm::Vec2 CounterSlot(int index, int slot, qm::Vec2 size = {});

// The buyer's mat, laid out for one payment at once: only the values paid get columns, side by side
// in denomination order, centred on the mat; banknotes are drawn smaller when all would not fit.
struct Mat {
    std::array<float, Denominations::kCount> x{};  // column centres
    float noteScale = 1;                           // of every banknote's picture and box
};
// `counts` pieces of each value, whose pictures are `widths` wide (world units, at scale 1).
Mat PlanMat(const std::array<int, Denominations::kCount>& counts,
            const std::array<float, Denominations::kCount>& widths);
qm::Vec2 MatSlot(const Mat& mat, int index, int slot);

}  // namespace PieceLayout
