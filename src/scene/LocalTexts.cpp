#include "platform/Engine.h"
#include "scene/SceneBuilder.h"

namespace SceneBuilder {

// Static interface texts: Chinese, English, Arabic.
void FillLocalization() {
    auto& loc = qm::Engine::Get().localization;
    loc.Add("title", {"旧货小铺", "Quillmart", "كويلمارت"});
    loc.Add("loading", {"正在开店……", "Opening the shop…", "جارٍ فتح المتجر…"});
    loc.Add("open_shop", {"开门营业", "Open shop", "افتح المتجر"});
    loc.Add("warehouse", {"仓库", "Storage", "المخزن"});
    loc.Add("sign_in", {"签到", "Daily gift", "هدية يومية"});
    loc.Add("settings", {"设置", "Settings", "الإعدادات"});
    loc.Add("coin_offer", {"免费金币", "Free coins", "عملات مجانية"});
    loc.Add("arrest", {"抓捕成功", "Arrested", "تم القبض"});
    loc.Add("daily", {"今日结算", "Day summary", "ملخص اليوم"});
    loc.Add("sell_out", {"卖出", "Sold", "تم البيع"});
    loc.Add("expansion", {"扩建仓库", "Expand storage", "توسيع المخزن"});
    loc.Add("repair", {"修理", "Repair", "إصلاح"});
    loc.Add("sign_gift", {"第七天礼物", "Day 7 gift", "هدية اليوم السابع"});
}

}  // namespace SceneBuilder
