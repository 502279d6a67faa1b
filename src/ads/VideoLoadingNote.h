#pragma once
// A line on the coin offer that says the video is still on its way, shown while the selected
// network's rewarded video is loading: the Watch button does nothing until it is in.
#include "platform/GameObject.h"

class VideoLoadingNote : public qm::ComponentOf<VideoLoadingNote> {
public:
    qm::Ref<qm::GameObject> note;
    void Awake() override;
    void Update() override;
};
