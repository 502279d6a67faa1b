#pragma once
// Shows on the item card only what it has: a row whose value is empty goes with its label, and a
// buyer's search that found nothing says what storage lacks and how it fills, in place of the paging
// arrows that would have nothing to page through.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Text.h"

class CardContent : public qm::ComponentOf<CardContent> {
public:
    struct Row {
        qm::Ref<qm::Text> value;
        std::vector<qm::Ref<qm::GameObject>> parts;  // the label, and the dollar sign of an amount
    };
    std::vector<Row> rows;
    std::vector<qm::Ref<qm::GameObject>> paging;
    qm::Ref<qm::GameObject> nothingFound;
    // The search's own line: on its row under the item, or at the top when nothing was found.
    qm::Ref<qm::GameObject> searchLine;
    float searchY = 0, nothingFoundSearchY = 0;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();
};
