#pragma once
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

// A plate behind an item's name: the name keeps the colour the catalogue gives it, and the plate
// turns light or dark, whichever reads better against that colour.
class TitlePlate : public qm::ComponentOf<TitlePlate> {
public:
    qm::Ref<qm::Text> title;
    qm::Color light{1, 1, 1, 1}, dark{0.04f, 0.03f, 0.02f, 1};
    void Update() override;
    // The plate colour for a name shown in `ink`.
    static qm::Color For(qm::Color ink, qm::Color light, qm::Color dark);
};
