#pragma once
// Keeps an interface element a fixed distance from the screen edge it belongs to, so that the top
// bar sits at the top and bottom controls at the bottom on every screen shape.
#include <optional>

#include "platform/GameObject.h"
#include "shell/Crew.h"

class EdgeAnchor : public qm::ComponentOf<EdgeAnchor> {
public:
    enum class Edge { Top, Bottom };
    Edge edge = Edge::Top;
    // On the counter strip (its edge is the screen's while the strip rests at its place) instead
    // of on the canvas.
    bool onStrip = false;

    // An anchor on the strip follows the camera's counter offset, handed over once the scene is built.
    struct Uses {
        GameCamera& camera;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.camera}); }

    void Start() override { Apply(); }
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();

private:
    // Where the object stands on the 1080 x 1920 reference screen; it moves with its edge from there.
    float refY_ = 0;
    bool captured_ = false;
    std::optional<Uses> uses_;
};
