#pragma once
// Shows on the item card only what it has: a row whose value is empty goes with its label, and a
// buyer's search that found nothing says what storage lacks and how it fills, in place of the paging
// arrows that would have nothing to page through.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shell/Crew.h"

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

    // Whether the buyer's search found nothing, read every frame: a reference that reads empty until
    // the scene hands it over.
    void Join(const Crew& crew);
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
    void Apply();

private:
    qm::Ref<DataManager> data_;
};
