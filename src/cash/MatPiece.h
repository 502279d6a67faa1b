#pragma once
#include <optional>

#include "platform/GameObject.h"
#include "shell/Crew.h"

// A piece of the buyer's cash lying on the mat. While the rules keep it (a banknote under the one
// that may be taken) it is shaded, and a press on it says what to take first; it comes back to full
// colour once it may be taken.
class MatPiece : public qm::ComponentOf<MatPiece> {
public:
    // Handed over by the flight that lands the piece.
    struct Uses {
        Money& money;
        Screens& screens;
    };
    void Join(const Uses& uses) { uses_.emplace(uses); }

    void Update() override;
    void OnMouseDown() override;

    // Whether the player may take it now (its drag is on).
    bool Takeable() const;
    // The shade of a piece that may not be taken yet, and its value's colour on it (light on the
    // darkened picture, so it still reads).
    static constexpr qm::Color kShade{0.4f, 0.4f, 0.4f, 1};
    static constexpr qm::Color kShadedValue{0.98f, 0.94f, 0.86f, 1};

private:
    std::optional<Uses> uses_;
    void Show(bool takeable);
    bool shown_ = true;
    qm::Color value_;  // the value's own colour
};
