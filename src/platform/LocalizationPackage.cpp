/*
 * Keeps the chosen language and pushes a change into the world's LocalizedText components, each of
 * which copies its entry into the Text on the same object.
 */
#include "platform/LocalizationPackage.h"

#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace qm {

void LocalizationPackage::SetLanguage(const std::string& name, World* world) {
    if (name != "Chinese" && name != "English" && name != "Arabic") return;
    language_ = name;
    // Without a world only the name changes; texts follow at their next Apply.
    if (!world) return;
    world->ForEach(
        [](GameObject* g) {
            if (auto* lt = g->GetComponent<LocalizedText>()) lt->Apply();
        },
        true);
}

std::string LocalizationPackage::Lookup(const std::string& key) const {
    auto it = table_.find(key);
    if (it == table_.end()) return key;
    if (language_ == "Chinese") return it->second.chinese;
    if (language_ == "Arabic") return it->second.arabic;
    return it->second.english;
}

void LocalizedText::Apply() {
    auto* t = gameObject()->GetComponent<Text>();
    // Lookup returns the key itself when there is no entry, so Has is asked first and the existing
    // text stays.
    if (t && Engine::Get().localization.Has(key)) t->text = Engine::Get().localization.Lookup(key);
}

}  // namespace qm
