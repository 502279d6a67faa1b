/*
 * Holds the keys the game looks up in its texts table and checks a texts file against them.
 * MissingTexts walks the span that TextKeys returns, asks the package about each key and joins the
 * absent ones into a single message. Nothing ties the list to the code that uses the keys, so a
 * key added elsewhere goes unchecked until it is added here too.
 */
#include <array>

#include "platform/LocalizationPackage.h"
#include "scene/SceneBuilder.h"

namespace SceneBuilder {

// Every key the game asks the texts table for, in the table's order. A key the code builds at run
// time (a day of the calendar, a sponsor) is listed once for each value it can take.
std::span<const char* const> TextKeys() {
    // Static, because the returned span points into this array and must outlive the call. The
    // array takes its length from the list, so adding a key needs no count to be changed.
    static constexpr std::array kKeys = {
        "title",
        "loading",
        "open_shop",
        "warehouse",
        "sign_in",
        "settings",
        "coin_offer",
        "arrest",
        "daily",
        "rooms_full",
        "sell_out",
        "expansion",
        "repair",
        "sign_gift",
        "deal",
        "refuse",
        "pay",
        "police",
        "take_offer",
        "special_offer",
        "asking",
        "inventory_value",
        "earn",
        "consumption",
        "profits",
        "carry_on",
        "call_off",
        "pay_exactly",
        "take_top_first",
        "take_smaller_first",
        "music",
        "sound",
        "vibration",
        "language",
        "sign_day_1",
        "sign_day_2",
        "sign_day_3",
        "sign_day_4",
        "sign_day_5",
        "sign_day_6",
        "sign_day_7",
        "sign_mystery",
        "sign_claim",
        "sign_double",
        "sign_gift_claim",
        "sign_plain_seven",
        "sign_checked",
        "sign_hint",
        "gift_stored",
        "switch_on",
        "switch_off",
        "language_name",
        "mp_price",
        "mp_paid_out",
        "mp_still_owed",
        "mp_taken_in",
        "mp_change_due",
        "hints",
        "arrest_thanks",
        "arrest_collect",
        "arrest_collect_ad",
        "repair_stop",
        "repair_again",
        "repair_close",
        "repair_ok",
        "wh_type",
        "storage_closed",
        "wh_condition",
        "wh_paid",
        "wh_value",
        "wh_sale",
        "wh_profit",
        "wh_sell",
        "wh_double",
        "wh_repair",
        "wh_expand",
        "wh_expand_caption",
        "wh_back",
        "wh_none_yet",
        "wh_empty",
        "wh_coin_caption",
        "wh_watch",
        "coin_loading",
        "need_decoration",
        "need_seller",
        "need_robber",
        "need_room",
        "ad_badge",
        "ad_close",
        "ad_watch_to_earn",
        "ad_playing",
        "ad_earned",
        "ad_done",
        "ad_pitch",
        "ad_sponsor_0",
        "ad_line_0",
        "ad_sponsor_1",
        "ad_line_1",
        "ad_sponsor_2",
        "ad_line_2",
        "ad_sponsor_3",
        "ad_line_3",
        "save_full",
        "save_read_only",
        "save_denied",
        "save_busy",
        "save_io_error",
    };
    return kKeys;
}

// Returns an empty string when no key is absent, so a caller can test the result with empty().
std::string MissingTexts(const qm::LocalizationPackage& texts) {
    std::string missing;
    // Picks the separator inside the loop, then the singular or plural wording after it.
    int count = 0;
    // Absent keys are reported in the order of the list; a key listed twice would be named and
    // counted twice.
    for (const char* key : TextKeys())
        if (!texts.Has(key)) missing += (count++ ? ", '" : "'") + std::string(key) + "'";
    if (!count) return {};
    // With "deal" and "pay" absent, the message ends "lacks the texts 'deal', 'pay' (2 in all),
    // which the game shows."; with "pay" alone, "lacks the text 'pay', which the game shows."
    return "the texts file " + texts.file() + " lacks " + (count == 1 ? "the text " : "the texts ") + missing +
           (count == 1 ? "" : " (" + std::to_string(count) + " in all)") + ", which the game shows.";
}

}  // namespace SceneBuilder
