/*
 * Fills the engine's localization table with the interface's fixed texts, one entry per key with
 * its wording in three languages. Other code refers to a text by its key alone, as the home
 * screen's button captions do, so renaming a key here means renaming it there too.
 */
#include "platform/Engine.h"
#include "scene/SceneBuilder.h"

namespace SceneBuilder {

// Static interface texts: Chinese, English, Arabic.
void FillLocalization() {
    // The reference matters: with a plain auto the texts would go into a local copy and be lost on
    // return.
    auto& loc = qm::Engine::Get().localization;
    loc.Add("title", {"旧货小铺", "Quillmart", "كويلمارت"});
    loc.Add("loading", {"正在开店……", "Opening the shop…", "جارٍ فتح المتجر…"});
    loc.Add("open_shop", {"开门营业", "Open shop", "افتح المتجر"});
    loc.Add("warehouse", {"仓库", "Storage", "المخزن"});
    loc.Add("sign_in", {"签到", "Daily gift", "هدية يومية"});
    loc.Add("settings", {"设置", "Settings", "الإعدادات"});
    loc.Add("coin_offer", {"免费金币", "Free coins", "عملات مجانية"});
    loc.Add("arrest", {"抓捕成功", "Arrested", "تم القبض عليه"});
    loc.Add("daily", {"今日结算", "Day summary", "ملخص اليوم"});
    loc.Add("rooms_full", {"仓库已达上限，无法再扩建", "Storage is full: no more rooms can be built",
                           "المخزن في أقصى حد: لا يمكن بناء غرف أخرى"});
    // Shown before the sale is made: it asks, the button below confirms.
    loc.Add("sell_out", {"确认卖出", "Confirm the sale", "تأكيد البيع"});
    loc.Add("expansion", {"扩建仓库", "Expand storage", "توسيع المخزن"});
    loc.Add("repair", {"修理", "Repair", "إصلاح"});
    loc.Add("sign_gift", {"第七天礼物", "Day 7 gift", "هدية اليوم السابع"});
    // The counter's encounters.
    loc.Add("deal", {"成交", "Deal", "موافق"});
    loc.Add("refuse", {"拒绝", "No thanks", "لا شكراً"});
    loc.Add("pay", {"付钱", "Pay", "ادفع"});
    loc.Add("police", {"报警", "Police", "الشرطة"});
    loc.Add("take_offer", {"领取", "Take it", "خذه"});
    // Each language breaks the line at the same point, the bargain above and the video below, so a
    // translation should keep its \r\n.
    loc.Add("special_offer", {"便宜卖给你！\r\n看个视频就行", "A real bargain!\r\nWatch a video for it",
                              "صفقة رائعة!\r\nمقابل مشاهدة فيديو"});
    // The English and Arabic wordings stop just before the sum, so they read whole only with an
    // amount after them.
    loc.Add("asking", {"我要卖", "I'd sell it for", "أبيعه بـ"});
    loc.Add("inventory_value", {"库存价值", "Stock value", "قيمة المخزون"});
    loc.Add("earn", {"收入", "Earnings", "الإيرادات"});
    loc.Add("consumption", {"支出", "Spending", "النفقات"});
    loc.Add("profits", {"利润", "Profit", "الربح"});
    loc.Add("carry_on", {"继续营业", "Carry on", "متابعة"});
    loc.Add("call_off", {"取消交易", "Call off the deal", "إلغاء الصفقة"});
    // Beside the cross when a piece handed out is worth more than is still owed.
    loc.Add("pay_exactly", {"请付正好的金额", "Pay exactly", "ادفع المبلغ بالضبط"});
}

}  // namespace SceneBuilder
