/*
 * Each frame compares the store's fault and the language with those last drawn, and only on a
 * change rewrites the text, places text and dot, and shows or hides the notice.
 */
#include "shell/SaveNotice.h"

#include <cmath>

#include "data/Localization.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Registry.h"
#include "platform/World.h"

using qm::StorageFault;

std::string SaveNotice::TextFor(StorageFault fault, int language) const {
    const char* key = nullptr;
    switch (fault) {
        // No fault returns before any lookup, so the text is cleared.
        case StorageFault::None: return {};
        case StorageFault::Full: key = "save_full"; break;
        case StorageFault::ReadOnly: key = "save_read_only"; break;
        case StorageFault::Denied: key = "save_denied"; break;
        case StorageFault::Busy: key = "save_busy"; break;
        case StorageFault::IoError: key = "save_io_error"; break;
    }
    return key ? engine().localization.LookupIn(key, language) : std::string();
}

void SaveNotice::Awake() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    r.Add("SaveNotice.notice", o, &notice);
    r.Add("SaveNotice.text", o, &text);
}

void SaveNotice::Update() {
    qm::KeyValueStore* store = engine().store;
    const StorageFault fault = store ? store->Fault() : StorageFault::None;
    // The notice shows on the loading screen too, where no crew is handed over: it asks the texts' controller,
    // which lives across scenes.
    const int language = Localization::Instance ? static_cast<int>(Localization::Instance->languageIsChinese) : 1;
    // language_ starts at -1, which matches none of the languages, so the first Update gets past
    // this and hides the notice when nothing is wrong.
    if (fault == shown_ && language == language_) return;
    shown_ = fault;
    language_ = language;
    if (qm::Text* t = text.get()) {
        t->text = TextFor(fault, language);
        const qm::Vec3 at = t->transform().localPosition();
        const float side = language == 2 ? -1.0f : 1.0f;
        // Taking the absolute value first makes the result independent of the current side: x of
        // 40 or -40 becomes -40 in Arabic and 40 otherwise, however often this runs.
        t->transform().SetLocalPosition({side * std::fabs(at.x), at.y, at.z});
        if (qm::GameObject* d = dot.get()) {
            const qm::Vec3 p = d->transform().localPosition();
            // The opposite sign keeps the dot across from the text.
            d->transform().SetLocalPosition({-side * std::fabs(p.x), p.y, p.z});
        }
    }
    if (qm::GameObject* n = notice.get()) n->SetActive(fault != StorageFault::None);
}
