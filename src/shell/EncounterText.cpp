/*
 * Picks texts by language, looks up catalogue names, copies effect templates and reads whole
 * numbers; an index or value out of range gives an empty result or does nothing.
 */
#include "shell/EncounterText.h"

#include <charconv>

#include "data/DataManager.h"
#include "data/Localization.h"
#include "platform/World.h"
#include "shell/AudioManager.h"
#include "shell/ControllerKit.h"
#include "shell/Screens.h"

namespace EncounterText {

int Lang(const Localization& language) {
    int l = static_cast<int>(language.languageIsChinese);
    return l >= 0 && l <= 2 ? l : -1;
}

const char* Pick(const Localization& language, const char* cn, const char* en, const char* ar) {
    switch (Lang(language)) {
        case 0: return cn;
        case 1: return en;
        case 2: return ar;
        default: return nullptr;
    }
}

using ControllerKit::At;

std::string TypeName(const DataManager& data, int type) { return At(data.type, type); }
std::string ItemName(const DataManager& data, int index) { return At(data.itemName, index); }

void SpawnEffect(const Screens& screens, int i) {
    if (i < 0 || static_cast<size_t>(i) >= screens.effect.size()) return;
    if (qm::GameObject* tpl = screens.effect[static_cast<size_t>(i)].get()) tpl->world().Instantiate(tpl, nullptr);
}

// from_chars stops at the first character that does not fit, so its end must be the end of the
// text: "-3" gives -3, while "12a", " 12" and "" fail and leave out as it was.
bool ParseInt(const std::string& s, int& out) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return false;
    out = v;
    return true;
}

}  // namespace EncounterText
