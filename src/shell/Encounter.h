#pragma once
// The counter's encounter as the floors below it see it: the guest's kind and item, how far the deal
// has gone, the panels the warehouse fills, and the few steps of the encounter they ask for. MainBtn
// is the one implementation; the floors below reach it through this face and never include it.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/GuestKind.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "shell/Deal.h"

class Bg;

class Encounter {
public:
    // The encounter's controller while it lives (MainBtn::Instance, seen from below).
    static Encounter* Instance;

    GuestKind item = GuestKind::SpecialOffer;
    // The drawn item: its catalogue index, its deck entry and the compartment tag of its price.
    int32_t articleNum = 0;
    int32_t testArrayNum = 0;
    int32_t tagNum = 0;
    // The stock entries picked in the warehouse: to sell to a buyer, and to sell out.
    int32_t sellNum = 0;
    int32_t sellOutNum = 0;
    qm::Ref<qm::GameObject> guestPositive;
    qm::Ref<qm::GameObject> information, informationSell, informationSelect;
    qm::Ref<qm::Animator> animator;
    // The warehouse's rooms, each added as it wakes.
    std::vector<qm::Ref<Bg>> bg;
    // A buyer is being served: the warehouse shows the buyer's matches.
    bool isBuy = false;
    // How far the current guest's deal has gone (shell/Deal.h).
    Deal deal;

    virtual void NextGuest() = 0;
    virtual void ShowHead() = 0;
    virtual void RefuseAni() = 0;
    virtual void Return() = 0;
    virtual void GiveChangeAni() = 0;
    // The counter's way to the warehouse shows again (a payment is over).
    virtual void ShowStorageButton() = 0;
    // Entry k of a stock family (big: the floor items) was sold: the item just bought, which the
    // purchase card will show, moves up or is gone.
    virtual void StockRemoved(bool big, int32_t k) = 0;
    // Decides the deal with the guest at the counter; the guest counts towards the day from here.
    virtual void SettleDeal() = 0;
    // What the guest at the counter is (GuestKinds::Who); nothing when no figure is there.
    virtual std::optional<Guest> Who() const = 0;

protected:
    Encounter() = default;
    ~Encounter() = default;
};
