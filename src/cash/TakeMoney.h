#pragma once
#include <optional>
#include <string>

#include "cash/Drag.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "shell/Crew.h"

// One drawer compartment: hands pieces out, or exchanges them with another compartment.
class TakeMoney : public qm::ComponentOf<TakeMoney> {
public:
    // What a compartment works with, taken from the crew once the scene is built.
    struct Uses {
        MainManager& main;
        DataManager& data;
        Money& money;
        Screens& screens;
        Encounter& encounter;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.main, crew.data, crew.money, crew.screens, crew.encounter}); }

    qm::Vec2 offset;
    qm::Ref<qm::GameObject> money;
    qm::Vec3 oldPos;
    std::string moneyName;
    float distance = 0;
    int32_t index = 0;
    int32_t subscript = 0;
    int32_t number = 0;
    qm::Ref<qm::GameObject> child;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    void GiveChange();
    void ChangeMoney();
    // Books an exchange: `given` pieces of this denomination for `got` of `subscript` and `change` cents back.
    void Exchange(int32_t given, int32_t got, int32_t change);
    // Lays the piece handed out in its place on the counter; completes the hand-over when nothing
    // is owed any more.
    void Sort();
    // The completion of a hand-over.
    void Dib();

private:
    std::optional<Uses> uses_;
    bool Active() const;
    // A piece tapped back is still on its way into the drawer.
    bool TakeBackInFlight() const;
    // The first slot of its value's column on the counter that no other piece handed out holds.
    int FreeSlot(qm::GameObject* piece, int index) const;
    qm::Task DibTask();
    void Init();
    // Sends the piece in hand back to the compartment and removes it; nothing is counted.
    void SendBack(bool withChild);
    // Moves a handed-out piece onto the counter.
    void Place(qm::Vec3 to, int sub);
    bool pressed_ = false;
    Carry carry_;
};
