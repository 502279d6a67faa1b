#pragma once
// Gives a control another control's place while a screen is up and that control is away. The daily
// gift button stays shown in storage after a purchase, where its counter place lies on the top
// shelf; there it moves up into the top bar, to the settings button's height, which storage doesn't show.
#include "platform/GameObject.h"
#include "shell/HomeX.h"

class TakesSeat : public qm::ComponentOf<TakesSeat> {
public:
    qm::Ref<qm::GameObject> screen;  // while this is shown
    qm::Ref<qm::GameObject> seat;    // and this is hidden, the control stands at this one's height

    // Added after the edge anchor, so it runs once the anchor has placed the control this frame.
    void Update() override;

private:
    HomeX home_;
};
