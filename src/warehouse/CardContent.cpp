/*
 * Brings the card in line with its value texts and the search result when enabled and on each
 * frame, touching only objects whose state differs.
 */
#include "warehouse/CardContent.h"

#include "data/DataManager.h"

namespace {

void Show(qm::GameObject* g, bool on) {
    if (g && g->activeSelf() != on) g->SetActive(on);
}

}  // namespace

void CardContent::Join(const Crew& crew) { data_ = qm::RefTo(&crew.data); }

void CardContent::Apply() {
    for (auto& row : rows) {
        const qm::Text* v = row.value.get();
        const bool filled = v && !v->text.empty();
        for (auto& p : row.parts) Show(p.get(), filled);
    }
    const DataManager* dm = data_.get();
    // A true isExist is read as the search having found nothing; until Join supplies the data, the
    // paging arrows stay shown.
    const bool none = dm && dm->isExist;
    for (auto& a : paging) Show(a.get(), !none);
    Show(nothingFound.get(), none);
    if (qm::GameObject* line = searchLine.get()) {
        qm::Vec3 p = line->transform().localPosition();
        const float y = none ? nothingFoundSearchY : searchY;
        if (p.y != y) line->transform().SetLocalPosition({p.x, y, p.z});
    }
}
