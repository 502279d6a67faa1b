#include "shell/EncounterText.h"

#include <charconv>

#include "data/DataManager.h"
#include "data/Localization.h"
#include "platform/World.h"
#include "shell/AudioManager.h"
#include "shell/ControllerKit.h"
#include "shell/Screens.h"

namespace EncounterText {

int Lang() {
    if (!Localization::Instance) return -1;
    int l = static_cast<int>(Localization::Instance->languageIsChinese);
    return l >= 0 && l <= 2 ? l : -1;
}

const char* Pick(const char* cn, const char* en, const char* ar) {
    switch (Lang()) {
        case 0: return cn;
        case 1: return en;
        case 2: return ar;
        default: return nullptr;
    }
}

using ControllerKit::At;

std::string TypeName(int type) { return DataManager::Instance ? At(DataManager::Instance->type, type) : ""; }
std::string ItemName(int index) { return DataManager::Instance ? At(DataManager::Instance->itemName, index) : ""; }

void SpawnEffect(int i) {
    Screens* hb = Screens::Instance;
    if (ControllerKit::Lacks({{"HomeBtn", hb}}) || i < 0 || static_cast<size_t>(i) >= hb->effect.size()) return;
    if (qm::GameObject* tpl = hb->effect[static_cast<size_t>(i)].get()) tpl->world().Instantiate(tpl, nullptr);
}

bool ParseInt(const std::string& s, int& out) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return false;
    out = v;
    return true;
}

}  // namespace EncounterText
