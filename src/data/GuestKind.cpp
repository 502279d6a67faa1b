/*
 * Sorts a guest into its sort by the figure's tag first and the deal kind second.
 */
#include "data/GuestKind.h"

#include "platform/GameObject.h"

namespace GuestKinds {

std::optional<Guest> ByFigure(const qm::GameObject& figure) {
    if (figure.CompareTag(kRobberTag)) return Guest::Robber;
    if (figure.CompareTag(kThiefTag)) return Guest::Thief;
    return std::nullopt;
}

std::optional<Guest> Who(const qm::GameObject& figure, GuestKind kind) {
    // Figure first, since a thief can carry the same deal kind as a seller.
    if (auto known = ByFigure(figure)) return known;
    switch (kind) {
        case GuestKind::SpecialOffer: return Guest::SpecialOffer;
        case GuestKind::Buyer: return Guest::Buyer;
        case GuestKind::SellerOrThief: return Guest::Seller;
    }
    return std::nullopt;
}

}  // namespace GuestKinds
