#pragma once
#include <optional>
#include <string>

#include "cash/Drag.h"
#include "platform/GameObject.h"
#include "shell/Crew.h"

class CountingHint;

// Pressing, dragging and releasing a piece of the buyer's cash; the release takes it into the drawer.
class MoneyDrag : public qm::ComponentOf<MoneyDrag> {
public:
    // What a piece works with. The cash templates are handed these once the scene is built, and
    // each piece's flight hands them on to the drag it attaches (MoneyMove).
    struct Uses {
        MainManager& main;
        DataManager& data;
        Money& money;
        Localization& language;
        Screens& screens;
        CountingHint& hint;
    };
    void Join(const Uses& uses) { uses_.emplace(uses); }

    qm::Vec2 offset;
    qm::Vec2 oldPos;
    int32_t index = 0;
    int32_t sub = 0;
    std::string moneyName;
    qm::Ref<qm::GameObject> child;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void CollectMoney();

    // Waiting on the counter, neither held nor on its way somewhere.
    bool Ready() const { return !pressed_ && !busy_; }
    // Released into its compartment and not arrived yet.
    bool Flying() const { return flying_; }

private:
    std::optional<Uses> uses_;
    void Init();
    void Arrive();
    bool init_ = false;
    bool pressed_ = false;
    bool busy_ = false;
    bool flying_ = false;
    Carry carry_;
};
