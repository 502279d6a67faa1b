#include "encounter/CardLanguage.h"

#include "data/CatalogueTables.h"
#include "data/DataManager.h"
#include "data/Localization.h"
#include "encounter/MainBtn.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "shell/EncounterText.h"
#include "shell/MainManager.h"
#include "warehouse/WarehouseBtn.h"

namespace {

void Put(qm::Ref<qm::Text>& r, const std::string& s) {
    if (qm::Text* t = r.get(); t && t->text != s) t->text = s;
}

}  // namespace

void CardLanguage::Update() {
    const DataManager* dm = &uses_->data;
    MainManager* mm = &uses_->main;
    MainBtn* mb = &uses_->counter;
    const WarehouseBtn* wb = &uses_->storage;
    const int language = static_cast<int>(uses_->language.languageIsChinese);
    // A card shown again after a change made while it was hidden was written afresh on opening, in
    // the language of now; rewriting it from the last card browsed would bring that card back.
    const uint64_t frame = gameObject()->world().time().frameCount;
    const bool wasShown = frame == seenFrame_ + 1;
    seenFrame_ = frame;
    if (language == language_) return;
    const bool first = language_ < 0;
    language_ = language;
    if (first || !wasShown) return;
    const int item = wb->card.item;
    if (item >= 0 && item < Catalogue::kItemCount) {
        Put(mm->selectTitle, EncounterText::ItemName(*dm, item));
        Put(mm->selectType, EncounterText::TypeName(*dm, Catalogue::TypeOfItem(item)));
    }
    // Repaired or not, in whichever language it was written.
    if (qm::Text* f = mm->finenessText.get()) {
        bool repaired = false;
        for (int l = 0; l < 3; ++l)
            if (const char* c = Catalogue::Condition(l)) repaired = repaired || f->text == c;
        Put(mm->finenessText, repaired ? dm->condition : dm->fineness);
    }
    if (auto q = wb->QuickSellText(mb->sellOutNum)) {
        Put(mm->selectSellText, *q);
        Put(mb->sellText, *q);
    }
    // "Type i/n" while paging through a buyer's matches: the count stays, the type's name follows.
    if (qm::Text* s = mb->selectText.get(); s && !s->text.empty()) {
        const size_t space = s->text.rfind(' ');
        if (space != std::string::npos)
            Put(mb->selectText, EncounterText::TypeName(*dm, mb->typeNum) + s->text.substr(space));
    }
}
