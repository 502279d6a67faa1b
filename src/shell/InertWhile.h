#pragma once
// A control that cannot act for now: it stays where it is, does nothing when tapped and looks it
// (greyed and faded), and looks as before once it can act again.
#include <functional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/UIElement.h"

class InertWhile : public qm::ComponentOf<InertWhile> {
public:
    std::function<bool()> inert;

    void OnEnable() override { Update(); }
    void Update() override;
    bool greyed() const { return greyed_; }
    // What a colour looks like on an inert control.
    static qm::Color Greyed(qm::Color c);

private:
    struct Was {
        qm::Ref<qm::UIElement> element;
        qm::Color rest, greyed;
    };
    bool greyed_ = false;
    std::vector<Was> was_;
};
