#include "shell/SaveNotice.h"

#include <cmath>

#include "data/Localization.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Registry.h"
#include "platform/World.h"

using qm::StorageFault;

std::string SaveNotice::TextFor(StorageFault fault, int language) {
    struct Words {
        const char* cn;
        const char* en;
        const char* ar;
    };
    Words w{};
    switch (fault) {
        case StorageFault::None: return {};
        case StorageFault::Full:
            w = {"暂时无法保存进度：存储空间已满", "Progress can't be saved right now: device storage is full",
                 "تعذّر حفظ التقدم الآن: مساحة التخزين ممتلئة"};
            break;
        case StorageFault::ReadOnly:
            w = {"暂时无法保存进度：存储空间为只读", "Progress can't be saved right now: device storage is read-only",
                 "تعذّر حفظ التقدم الآن: وحدة التخزين للقراءة فقط"};
            break;
        case StorageFault::Denied:
            w = {"暂时无法保存进度：没有写入权限", "Progress can't be saved right now: writing is not allowed",
                 "تعذّر حفظ التقدم الآن: الكتابة غير مسموح بها"};
            break;
        case StorageFault::Busy:
            w = {"暂时无法保存进度：存档正被其他程序占用", "Progress can't be saved right now: the save is in use",
                 "تعذّر حفظ التقدم الآن: ملف الحفظ قيد الاستخدام"};
            break;
        case StorageFault::IoError:
            w = {"暂时无法保存进度：存储出错", "Progress can't be saved right now: device storage reports an error",
                 "تعذّر حفظ التقدم الآن: خطأ في وحدة التخزين"};
            break;
    }
    switch (language) {
        case 0: return w.cn;
        case 2: return w.ar;
        default: return w.en;
    }
}

void SaveNotice::Awake() {
    auto& r = gameObject()->world().registry();
    auto o = weak_from_this();
    r.Add("SaveNotice.notice", o, &notice);
    r.Add("SaveNotice.text", o, &text);
}

void SaveNotice::Update() {
    qm::KeyValueStore* store = qm::Engine::Get().store;
    const StorageFault fault = store ? store->Fault() : StorageFault::None;
    const int language = Localization::Instance ? static_cast<int>(Localization::Instance->languageIsChinese) : 1;
    if (fault == shown_ && language == language_) return;
    shown_ = fault;
    language_ = language;
    if (qm::Text* t = text.get()) {
        t->text = TextFor(fault, language);
        const qm::Vec3 at = t->transform().localPosition();
        const float side = language == 2 ? -1.0f : 1.0f;
        t->transform().SetLocalPosition({side * std::fabs(at.x), at.y, at.z});
        if (qm::GameObject* d = dot.get()) {
            const qm::Vec3 p = d->transform().localPosition();
            d->transform().SetLocalPosition({-side * std::fabs(p.x), p.y, p.z});
        }
    }
    if (qm::GameObject* n = notice.get()) n->SetActive(fault != StorageFault::None);
}
