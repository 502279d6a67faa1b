#pragma once
// What a guest is. A robber or a thief is known by its figure; every other guest's kind comes from
// one draw when it reaches the counter, each kind taking a band of the draw. A new kind of guest
// starts here: its value in GuestKind and Guest, its band, and its answer in Who; the compiler then
// names each switch over the kinds that has to say what the new guest gets.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace qm {
class GameObject;
}

// The kind of the guest's deal (MainBtn.item), kept and dumped as these numbers. A robber leaves it
// as the guest before left it.
enum class GuestKind : int32_t { SpecialOffer = 0, Buyer = 1, SellerOrThief = 2 };

// Every guest there is, robbers and thieves included.
enum class Guest { Robber, Thief, SpecialOffer, Buyer, Seller };

namespace GuestKinds {

// The figure tags that make a robber and a thief.
inline constexpr const char* kRobberTag = "Robber";
inline constexpr const char* kThiefTag = "Thieves";

// The kind draw is a whole number in [0, kDraws).
inline constexpr int kDraws = 100;

struct Band {
    GuestKind kind;
    int first, last;  // the draws that give this kind, both included
};
// In draw order, together covering [0, kDraws).
inline constexpr std::array<Band, 3> kBands{{
    {GuestKind::SpecialOffer, 0, 14},
    {GuestKind::Buyer, 15, 44},
    {GuestKind::SellerOrThief, 45, kDraws - 1},
}};

constexpr bool BandsCoverTheDraw() {
    int next = 0;
    for (const Band& b : kBands) {
        if (b.first != next || b.last < b.first) return false;
        next = b.last + 1;
    }
    return next == kDraws;
}
static_assert(BandsCoverTheDraw(), "every draw gives exactly one kind");

// The kind draw r gives (a draw outside [0, kDraws) gives the nearest band's kind).
constexpr GuestKind OfDraw(int r) {
    for (const Band& b : kBands)
        if (r <= b.last) return b.kind;
    return kBands.back().kind;
}

// The first draw that gives `kind`.
constexpr int FirstDrawOf(GuestKind kind) {
    for (const Band& b : kBands)
        if (b.kind == kind) return b.first;
    throw std::invalid_argument("no draw gives guest kind " + std::to_string(static_cast<int32_t>(kind)));
}

// A robber or a thief, known by its figure; nothing for any other guest, whose kind is drawn.
std::optional<Guest> ByFigure(const qm::GameObject& figure);

// What the guest of this figure is when its deal is of `kind`: by the figure first, by the kind
// second (a special offer stays one once taken; its item on the counter tells). Nothing for a kind
// no rule knows.
std::optional<Guest> Who(const qm::GameObject& figure, GuestKind kind);

}  // namespace GuestKinds
