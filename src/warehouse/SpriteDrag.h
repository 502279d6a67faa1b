#pragma once
#include <optional>

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "shell/Crew.h"

// Pans the row of rooms with a drag and snaps to the nearest room on release.
class SpriteDrag : public qm::ComponentOf<SpriteDrag> {
public:
    static SpriteDrag* Instance;

    // What the pan works with, taken from the crew once the scene is built.
    struct Uses {
        MainManager& main;
        DataManager& data;
        Encounter& encounter;
        WarehouseBtn& storage;
        Screens& screens;
    };
    void Join(const Crew& crew) {
        uses_.emplace(Uses{crew.main, crew.data, crew.encounter, crew.storage, crew.screens});
    }

    float limit = 0;
    float speed = 2.5f;
    qm::Vec3 oriMousePos;
    float sensitivity = 0.1f;
    int32_t index = 0;
    float target = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    // The edge arrows: on to the previous or the next stop, as a swipe that far would go.
    void Previous() { Step(-1); }
    void Next() { Step(1); }

private:
    std::optional<Uses> uses_;
    bool Inert() const;
    // False when there is no selection to hide.
    bool HideSelection();
    void Step(int by);
    void SnapTo(size_t stop);
    qm::TweenHandle snap_;
    // The current press started a pan (not inert, not on a screen-space control).
    bool gesture_ = false;
    // The world's hierarchy version when the selection was last hidden: until it moves on, nothing
    // was shown since, so there is nothing more to hide.
    uint64_t selectionHiddenAt_ = UINT64_MAX;
};
