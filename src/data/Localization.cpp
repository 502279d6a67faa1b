/*
 * Keeps one language component alive across scenes and derives its language fields from the
 * device's language name. Awake claims the shared Instance, registers the fields and then picks
 * the language; Fail separately handles the stored button.
 */
#include "data/Localization.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/World.h"

Localization* Localization::Instance = nullptr;

void Localization::Awake() {
    if (Instance && Instance != this) {
        // The one from the first scene lives on; a later copy goes.
        gameObject()->world().Destroy(gameObject());
        return;
    }
    Instance = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
    auto& r = gameObject()->world().registry();
    r.Add("Localization.languageIsChinese", weak_from_this(), &languageIsChinese);
    r.Add("Localization.index", weak_from_this(), &index);
    r.Add("Localization.button", weak_from_this(), &button);
    GetLanguage();
}

// A discarded duplicate is destroyed too, and must not clear the pointer to the survivor.
void Localization::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Matches by substring, so "ChineseSimplified" selects Chinese; an unmatched name gives English.
// The engine's language, index and the enum must change together, index being the enum's number.
void Localization::GetLanguage() {
    qm::Engine& e = engine();
    const std::string& name = e.deviceLanguage;
    if (name.find("Chinese") != std::string::npos) {
        e.localization.SetLanguage("Chinese", e.world);
        index = 0;
        languageIsChinese = Language::CN;
    } else if (name.find("Arabic") != std::string::npos) {
        e.localization.SetLanguage("Arabic", e.world);
        index = 2;
        languageIsChinese = Language::AR;
    } else {
        e.localization.SetLanguage("English", e.world);
        index = 1;
        languageIsChinese = Language::EN;
    }
}

void Localization::Fail() {
    qm::GameObject* b = button.get();
    if (!b) return;
    if (auto* btn = b->GetComponent<qm::Button>()) btn->interactable = false;
    // The last child is the one shown; a button without children is only disabled.
    int n = b->transform().childCount();
    if (n > 0) b->transform().GetChild(n - 1)->SetActive(true);
}
