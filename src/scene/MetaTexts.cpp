/*
 * Adds the settings and sign-in texts to the same table that FillLocalization fills, so a key must
 * be unique across both functions. RegisterScenes calls it once, ahead of the scenes.
 */
#include "platform/Engine.h"
#include "scene/SceneBuilder.h"

namespace SceneBuilder {

// Static texts of the settings panel and the sign-in calendar: Chinese, English, Arabic.
void FillMetaTexts() {
    auto& loc = qm::Engine::Get().localization;
    loc.Add("music", {"音乐", "Music", "الموسيقى"});
    loc.Add("sound", {"音效", "Sound", "الأصوات"});
    loc.Add("vibration", {"震动", "Vibration", "الاهتزاز"});
    loc.Add("language", {"语言", "Language", "اللغة"});
    // Both arrays need all seven entries, as the loop reads indices 0 to 6 and a missing one would
    // be a null pointer.
    const char* const cn[7] = {"第1天", "第2天", "第3天", "第4天", "第5天", "第6天", "第7天"};
    const char* const ar[7] = {"اليوم 1", "اليوم 2", "اليوم 3", "اليوم 4", "اليوم 5", "اليوم 6", "اليوم 7"};
    // Keys count from 1 while the arrays count from 0: i = 0 adds "sign_day_1" with "Day 1", i = 6
    // adds "sign_day_7".
    for (int i = 0; i < 7; ++i)
        loc.Add("sign_day_" + std::to_string(i + 1), {cn[i], "Day " + std::to_string(i + 1), ar[i]});
    loc.Add("sign_mystery", {"神秘礼物", "Mystery gift", "هدية غامضة"});
    loc.Add("sign_claim", {"领取", "Claim", "استلم"});
    loc.Add("sign_double", {"双倍领取", "Claim ×2", "استلم ×2"});
    loc.Add("sign_gift_claim", {"打开礼物", "Open gift", "افتح الهدية"});
    loc.Add("sign_plain_seven", {"签到（无礼物）", "Skip the gift", "تخطَّ الهدية"});
    loc.Add("sign_checked", {"明天再来", "Come back tomorrow", "عد غداً"});
    loc.Add("sign_hint", {"今天已经签到了", "Already claimed today", "تم الاستلام اليوم"});
    loc.Add("gift_stored", {"已放入仓库", "Added to your storage", "وُضعت في المخزن"});
}

}  // namespace SceneBuilder
