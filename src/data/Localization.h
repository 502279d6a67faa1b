#pragma once
// The game's current language, taken from the device at the first start of the process.
#include <cstdint>

#include "platform/GameObject.h"

enum class Language : int32_t { CN = 0, EN = 1, AR = 2 };

class Localization : public qm::ComponentOf<Localization> {
public:
    static Localization* Instance;

    Language languageIsChinese = Language::EN;
    qm::Ref<qm::GameObject> button;  // the ad button pressed last
    int32_t index = 1;

    void Awake() override;
    void OnDestroy() override;
    void GetLanguage();
    void SetLanguageIsChinese(Language language) { languageIsChinese = language; }
    void Fail();
};
