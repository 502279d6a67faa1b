/*
 * Writes the texts of the item on the counter into two groups of fields, the sell texts and the
 * sharp texts. Fill first sets the labels on HomeBtn, then joins them with the name, colour and
 * worth found in DataManager under the article number, and with the type found under the number in
 * the item's tag. An index outside a list gives empty text or a worth of 0.
 */
#include "home/ItemPanels.h"

#include "data/AmountText.h"
#include "data/DataManager.h"
#include "encounter/MainBtn.h"
#include "home/HomeBtn.h"
#include "shell/EncounterText.h"

namespace ItemPanels {

using EncounterText::SetText;

void Fill(HomeBtn& home, const MainBtn& mb, const DataManager& dm, const Localization& language) {
    // Set before the check for an item, so the labels follow a language change even with the
    // counter empty. An unknown language keeps the former labels.
    switch (EncounterText::Lang(language)) {
        case 0:
            home.type = "类型：";
            home.fineness = "成色：";
            home.valuation = "估值：";
            break;
        case 1:
            home.type = "Type：";
            home.fineness = "Fineness：";
            home.valuation = "Valuation：";
            break;
        case 2:
            home.type = "يكتب:";
            home.fineness = "صفاء:";
            home.valuation = "تقييم:";
            break;
        default: break;
    }
    qm::GameObject* item = mb.article.get();
    if (!item) return;  // no item on the counter (a language change between guests)
    const int a = mb.articleNum;
    auto at = [](const std::vector<std::string>& v, int i) {
        return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : std::string();
    };
    // Starts at -1, which the lookup above turns into an empty type name.
    int typeOfItem = -1;
    EncounterText::ParseInt(item->tag, typeOfItem);
    const int32_t worth =
        a >= 0 && static_cast<size_t>(a) < dm.valuation.size() ? dm.valuation[static_cast<size_t>(a)] : 0;

    // The colour entry is expected without its leading #, which is added here.
    const std::string title = "<color=#" + at(dm.color, a) + ">" + at(dm.itemName, a) + "</color>";
    const std::string valuationLabel = "<color=#EDEDED>" + home.valuation + "</color>";
    const std::string value = "<color=#80D227>$" + PlainDollar(worth) + "</color>";
    SetText(mb.sellTitle, title);
    SetText(mb.sellTypeText,
            "<color=#EDEDED>" + home.type + "</color><color=#FDE971>" + at(dm.type, typeOfItem) + "</color>");
    SetText(mb.sellFinenessText,
            "<color=#EDEDED>" + home.fineness + "</color><color=#F8534A>" + dm.fineness + "</color>");
    SetText(mb.sellValuationText, valuationLabel);
    SetText(mb.sellValueText, value);
    SetText(mb.sharpTitle, title);
    SetText(mb.sharpValuationText, valuationLabel);
    SetText(mb.sharpValueText, value);
}

}  // namespace ItemPanels
