// Golden pictures of the settings panel, the sign-in calendar and a fully decorated shop, in each
// of the three languages.
#include <gtest/gtest.h>

#include "data/Prefs.h"
#include "home/HomeBtn.h"
#include "support/Golden.h"
#include "support/Harness.h"
#include "support/NextGuest.h"

namespace {

// Each test runs once for each language. It builds a harness from a small, fixed-seed setup,
// writes the saved values its picture depends on, boots, runs to a fixed moment and compares the
// world with a picture named for the scene plus the language suffix, such as "settings_cn". The
// saved values go in after the harness is made and before Boot, so that the game starts up from
// them.
struct LangCase {
    const char* language;
    const char* suffix;
};

class MetaShot : public ::testing::TestWithParam<LangCase> {
protected:
    Harness::Setup Small(bool signedInToday = true) const {
        Harness::Setup s;
        s.screenW = 540;
        s.screenH = 960;
        s.seed = 3;
        s.language = GetParam().language;
        s.signedInToday = signedInToday;
        return s;
    }
    std::string Name(const std::string& what) const { return what + "_" + GetParam().suffix; }
};

TEST_P(MetaShot, SettingsPanelWithMusicOff) {
    Harness h(Small());
    Prefs::SetInt("Music", 0);
    h.Boot();
    h.Do("press-label settings");
    h.Run(0.7);
    ExpectLooksLike(h.world(), Name("settings"));
}

TEST_P(MetaShot, CalendarOnTheThirdDay) {
    Harness h(Small(false));
    // Two sign-ins counted and today's still open put the calendar on day 2 + 1 = 3.
    Prefs::SetInt("signNum", 2);
    Prefs::SetString("signData", "2026-12-22T18:00:00");
    h.Boot();
    h.Run(1.0);
    ExpectLooksLike(h.world(), Name("calendar"));
}

TEST_P(MetaShot, FullyDecoratedShop) {
    Harness h(Small());
    Prefs::SetInt("Decoration", 8);
    Prefs::SetInt("DecorationHome", 9);
    h.Boot();
    h.Run(0.5);
    ExpectLooksLike(h.world(), Name("decorated_home"));
    // Chosen before the shop opens, so that the guest who comes in is the buyer.
    NextGuestIs(GuestKind::Buyer);  // the buyer's bubble over the counter
    h.Do("press-label open_shop");
    // An assert, so a shop that fails to open ends the test before the wrong screen is compared.
    ASSERT_TRUE(h.RunUntil([] { return HomeBtn::Instance->main->activeSelf(); }, 5));
    h.Run(0.5);
    ExpectLooksLike(h.world(), Name("decorated_counter"));
}

INSTANTIATE_TEST_SUITE_P(Languages, MetaShot,
                         ::testing::Values(LangCase{"Chinese", "cn"}, LangCase{"English", "en"},
                                           LangCase{"Arabic", "ar"}));

}  // namespace
