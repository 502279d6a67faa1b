#pragma once
// Buttons whose reward needs a rewarded video. Each carries the video mark and, as its last child,
// the "no ad" marker that the ads show while no video is at hand (AdMarks::RewardIsLoaded); each
// joins HomeBtn.btn, the list the ads enable, disable and dim.
#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "scene/UiKit.h"

class HomeBtn;

namespace SceneBuilder {

// Where a button shows its two marks, in pixels from its centre.
struct AdMarksAt {
    qm::Vec2 videoPos, videoSize;
    qm::Vec2 noAdPos, noAdSize;
};

// A round button of row `c`: `fill` adds its own picture and caption, then come the video mark and
// the hidden marker.
qm::Button* AdButton(HomeBtn& hb, qm::GameObject* parent, const UiKit::Control& c, qm::Vec2 pos, qm::Vec2 size,
                     const AdMarksAt& marks, const std::function<void(qm::GameObject*)>& fill);

}  // namespace SceneBuilder
