#pragma once
// Keeps the visible width constant on every screen shape and finds the counter's resting height;
// when the window changes shape the game is laid out again as a start at that shape would lay it.
#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "shell/Crew.h"

class GameCamera : public qm::ComponentOf<GameCamera> {
public:
    static GameCamera* Instance;

    // The counter strip it keeps in place, taken from the crew once the scene is built.
    struct Uses {
        Screens& screens;
    };
    void Join(const Crew& crew) { uses_.emplace(Uses{crew.screens}); }

    float orthographicsize = 9.6f;
    float init_aspect_ratio = 0.56f;
    float screenHeight = 0, screenWidth = 0;
    float fact_aspect_ratio = 0;
    float dis = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Half-height and counter offset for a screen; pure, so the table of shapes can be checked.
    static float HalfHeightFor(float width, float height, float refSize = 9.6f, float refAspect = 0.56f);
    static float DisFor(float halfHeight);

private:
    // Fits the camera to the screen; `again` after the first fit, when the counter strip keeps its
    // place relative to its two resting heights.
    void Fit(bool again);
    // A move of the strip that began before a refit ends at a height of the old fit: it is put on
    // the same height of the new one.
    struct Stale {
        float dis;
        double until;
    };
    std::vector<Stale> stale_;
    std::optional<Uses> uses_;
};
