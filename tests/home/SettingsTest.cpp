// The settings panel: the three switches with their pictures, volumes and haptics, kept across a
// restart; the language cycle, the static texts following it, and the counter's rewritten texts.
#include "cash/CountingHint.h"
#include "cash/Money.h"
#include "data/AmountText.h"
#include "home/MetaFixture.h"
#include "platform/Image.h"
#include "platform/LocalizationPackage.h"
#include "shell/EncounterText.h"
#include "support/NextGuest.h"

namespace {

// SetUp starts the game before the test body runs, so the starting language has to be settled in
// the constructor; a derived fixture passes another one there.
class Settings : public MetaTest {
protected:
    explicit Settings(const std::string& language = "English") : MetaTest(Lang(language)) {}
    // Static because it is called while the base class is still being constructed. Only the
    // language differs from the default setup.
    static Harness::Setup Lang(const std::string& l) {
        Harness::Setup s;
        s.language = l;
        return s;
    }
    void SetUp() override { h.Boot(); }
    // A failed assertion here leaves only this helper, not the test that called it, so later
    // checks may then fail against a closed panel.
    void Open() {
        h.Do("press-label settings");
        ASSERT_TRUE(h.RunUntil(GameStates::SettingsOpen(), 1));
    }
    static qm::SpritePtr PictureOf(const qm::Ref<qm::GameObject>& g) { return g->GetComponent<qm::Image>()->sprite; }
    // The switches stand at x = 60 when on and at x = -60 when off.
    float X(const qm::Ref<qm::GameObject>& g) { return g->transform().localPosition().x; }
    qm::AudioSource& music() { return *AudioManager::Instance->MusicPlayer; }
    qm::AudioSource& effects() { return *AudioManager::Instance->SoundPlayer; }
    // Asks the engine rather than the stored "Shock" value, so a test sees whether the choice took
    // effect.
    bool haptics() { return h.session().engine().haptics->enabled(); }
    // The text of the home screen's start button, which follows the package's language.
    std::string StartLabel() { return mb().begin->transform().GetChild(0)->GetComponent<qm::Text>()->text; }
};

// French is not among the three languages the button cycles through; the first checks below show
// that the game then starts in English.
class FromFrance : public Settings {
protected:
    FromFrance() : Settings("French") {}
};

TEST_F(FromFrance, ThreePressesGiveArabicChineseAndEnglishAndEveryStaticTextFollows) {
    EXPECT_EQ(Localization::Instance->languageIsChinese, Language::EN);
    EXPECT_EQ(StartLabel(), "Open shop");
    Open();
    // languageImg is ordered Chinese 0, English 1, Arabic 2, the same numbers Localization keeps
    // in index.
    EXPECT_EQ(PictureOf(mb().language), mb().languageImg[1]);
    struct Step {
        Language lang;
        int index;
        const char* package;
        const char* start;
        const char* type;
    };
    // The rows follow the order of the presses. From English (1) the index goes 2, 0, 1, so the
    // third row also proves that the cycle closes where it began.
    const Step steps[] = {{Language::AR, 2, "Arabic", "افتح المتجر", "يكتب:"},
                          {Language::CN, 0, "Chinese", "开门营业", "类型："},
                          {Language::EN, 1, "English", "Open shop", "Type："}};
    for (const Step& s : steps) {
        h.Do("press-label language");
        EXPECT_EQ(Localization::Instance->languageIsChinese, s.lang);
        EXPECT_EQ(Localization::Instance->index, s.index);
        EXPECT_EQ(h.session().engine().localization.language(), s.package);
        EXPECT_EQ(PictureOf(mb().language), mb().languageImg[static_cast<size_t>(s.index)]);
        EXPECT_EQ(StartLabel(), s.start);
        EXPECT_EQ(hb().type, s.type);
        // The rows read right to left in Arabic: the switches move to the left side.
        const float switchX = mb().music->transform().parent()->transform().parent()->transform().localPosition().x;
        // Comparing two truth values checks both directions: the switch must be left of zero in
        // Arabic and must come back for Chinese and English.
        EXPECT_EQ(switchX < 0, s.lang == Language::AR);
        // Texts the panel does not show right now follow too.
        EXPECT_EQ(dm().type.size(), 8u);
    }
    // By now the language is English again, and the stored item name must agree with the one
    // EncounterText gives.
    EXPECT_EQ(dm().itemName[0], EncounterText::ItemName(dm(), 0));
}

TEST_F(Settings, ASwitchThatIsOffShowsTheOffPictureOfEachNewLanguage) {
    Open();
    // In the three sprite lists, entry 0 is the on picture and entry 1 the off picture.
    EXPECT_EQ(PictureOf(mb().music), mb().spriteEn[0]);
    h.Do("press-label music");
    EXPECT_EQ(PictureOf(mb().music), mb().spriteEn[1]);
    h.Do("press-label language");  // Arabic
    EXPECT_EQ(PictureOf(mb().music), mb().spriteAr[1]);
    // The sound switch was not touched, so it keeps entry 0 while music keeps entry 1: a language
    // change must carry over the state of each switch separately.
    EXPECT_EQ(PictureOf(mb().sound), mb().spriteAr[0]);
    h.Do("press-label language");  // Chinese
    EXPECT_EQ(PictureOf(mb().music), mb().spriteCh[1]);
    EXPECT_EQ(PictureOf(mb().shock), mb().spriteCh[0]);
}

TEST_F(Settings, SwitchesSlideSetVolumesAndHapticsAndHoldAfterARestart) {
    Open();
    for (auto* g : {&mb().music, &mb().sound, &mb().shock}) EXPECT_FLOAT_EQ(X(*g), 60.0f);
    // Lets the track run on first, so that the position noted next can show later whether the
    // music kept advancing.
    h.Run(2.0);
    const float at = music().time();
    h.Do("press-label music");
    h.Do("press-label sound");
    h.Do("press-label vibration");
    // The slide takes more than 0.25 s and at most 0.55 s: at the first check the music switch is
    // still short of -60, and 0.3 s later all three have arrived.
    h.Run(0.25);
    EXPECT_GT(X(mb().music), -60.0f);
    h.Run(0.3);
    for (auto* g : {&mb().music, &mb().sound, &mb().shock}) EXPECT_FLOAT_EQ(X(*g), -60.0f);
    EXPECT_EQ(Prefs::GetInt("Music"), 0);
    EXPECT_EQ(Prefs::GetInt("Sound"), 0);
    EXPECT_EQ(Prefs::GetInt("Shock"), 0);
    EXPECT_FLOAT_EQ(music().volume(), 0.0f);
    EXPECT_TRUE(music().isPlaying());  // silent, not stopped
    EXPECT_GT(music().time(), at);
    EXPECT_FLOAT_EQ(effects().volume(), 0.0f);
    EXPECT_FALSE(haptics());

    h.Frame();
    h.Restart();
    h.Boot();
    // Checked before the panel is opened, so the stored choices must be applied by the start
    // itself and not by showing the settings.
    EXPECT_FLOAT_EQ(music().volume(), 0.0f);
    EXPECT_FLOAT_EQ(effects().volume(), 0.0f);
    EXPECT_FALSE(haptics());
    Open();
    for (auto* g : {&mb().music, &mb().sound, &mb().shock}) {
        EXPECT_FLOAT_EQ(X(*g), -60.0f);
        EXPECT_EQ(PictureOf(*g), mb().spriteEn[1]);
    }

    h.Do("press-label music");
    h.Do("press-label sound");
    h.Do("press-label vibration");
    h.Run(0.6);
    // On does not mean the same loudness for both: music returns to 0.5, effects to 1.0.
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
    EXPECT_FLOAT_EQ(effects().volume(), 1.0f);
    EXPECT_TRUE(haptics());
    EXPECT_FLOAT_EQ(X(mb().shock), 60.0f);
}

// The fourth switch, in its own row at the panel's foot, turns the counting hints off and on.
TEST_F(Settings, TheHintsSwitchTurnsTheCountingHintsOffAndOn) {
    Open();
    // Asserted, not just expected, because the lines after it go through this pointer.
    ASSERT_NE(CountingHint::Instance, nullptr);
    EXPECT_TRUE(CountingHint::Instance->Enabled());
    h.Do("press-label hints");
    // The stored value and the running hint are checked separately, since a press has to change
    // both.
    EXPECT_EQ(Prefs::GetInt(CountingHint::kKey), 0);
    EXPECT_FALSE(CountingHint::Instance->Enabled());
    h.Do("press-label hints");
    EXPECT_EQ(Prefs::GetInt(CountingHint::kKey), 1);
}

TEST_F(Settings, SwitchValuesOtherThanZeroOrOneReadAsTheNearestOne) {
    Prefs::SetInt("Music", 7);
    Prefs::SetInt("Sound", -2);
    // Logging has to be captured before the restart, as the odd values are read while the game
    // starts.
    CaptureLog();
    h.Restart();
    h.Boot();
    // 7 reads as 1 and -2 as 0, so music plays at its on volume of 0.5 and effects are mute. The
    // switch positions below must agree with that.
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
    EXPECT_FLOAT_EQ(effects().volume(), 0.0f);
    Open();
    EXPECT_FLOAT_EQ(X(mb().music), 60.0f);
    EXPECT_FLOAT_EQ(X(mb().sound), -60.0f);
    // One line only, even though the panel has been opened since the start.
    EXPECT_EQ(LogLinesWith("\"Music\" = 7"), 1);
    h.Do("press-label music");  // read as on, so this turns it off
    EXPECT_EQ(Prefs::GetInt("Music"), 0);
}

TEST_F(Settings, TheLanguageRewritesTheCountersTextsWhetherShownOrNot) {
    // The values are set by hand and no guest arrives, so the texts must be composed from this
    // state alone.
    Prefs::SetInt("RobberNum", 3);
    mm().dayNumber = 4;
    mb().typeNum = 2;
    mb().articleNum = 5;
    struct Expect {
        const char* day;
        const char* buy;
        const char* robber;
    };
    // In the order the button gives them from English: Arabic, Chinese, then English again.
    const Expect want[] = {
        {"أولا4يوم", "أريد شراء<color=#FF544A> ", "أعطني<color=#FF544A>\r\n350！</color>"},
        {"第4天", "我想买<color=#FF544A>", "给我<color=#FF544A>\r\n350！</color>"},
        {"4day", "I want to buy<color=#FF544A> ", "Give me<color=#FF544A>\r\n350！</color>"},
    };
    for (const Expect& e : want) {
        // Called directly because the settings panel is not open in this test.
        hb().LanguageBtn();
        EXPECT_FALSE(Shown(mm().head[3]));
        EXPECT_EQ(TextOf(mm().dayNum), e.day);
        // dm().type is read after the change, so it already holds the word in the new language.
        // typeNum 2 picks the word and articleNum 5 the price.
        EXPECT_EQ(TextOf(mm().buyText),
                  std::string(e.buy) + dm().type[2] + "</color>\r\n" + PlainDollar(dm().giveMoney[5]));
        EXPECT_EQ(TextOf(mm().robberText), e.robber);
    }
}

TEST_F(Settings, ADoubledBuyersOfferStaysDoubledInTheNewLanguage) {
    // The guest has to be chosen before the shop opens, since opening it brings the guest in.
    NextGuestIs(GuestKind::Buyer);
    h.Do("press-label open_shop");
    mb().randomNumber = 0;
    ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 4));
    ASSERT_EQ(mb().item, GuestKind::Buyer);
    // The plain offer from the table, which doubling leaves out of account; the doubled sum is
    // read from finallyMoney.
    const int32_t offer = dm().giveMoney[static_cast<size_t>(mb().articleNum)];
    mb().DoubleAd();
    ASSERT_EQ(Money::Instance->finallyMoney, 2 * offer);
    hb().LanguageBtn();  // Arabic
    // A bubble rebuilt from the giveMoney table would fall back to the single offer while the deal
    // still stood at twice that.
    EXPECT_EQ(TextOf(mm().buyText), std::string("أريد شراء<color=#FF544A> ") +
                                        dm().type[static_cast<size_t>(mb().typeNum)] + "</color>\r\n" +
                                        PlainDollar(2 * offer));
}

}  // namespace

// The buyer's bubble reads after any number of language changes as it read when the buyer first
// spoke in that language: its separators included ("I want to buy Shoes", not "buyShoes").
TEST(ComposedTexts, TheBuyersBubbleKeepsItsSeparatorsThroughEveryLanguageChange) {
    // Listed in the order of the language button, so that one press moves one entry on, wrapping
    // at the end.
    const char* const languages[] = {"Chinese", "English", "Arabic"};
    auto arrive = [](Harness& h) {
        h.Boot();
        NextGuestIs(GuestKind::Buyer);
        h.Do("press-label open_shop");
        ASSERT_TRUE(h.RunUntil(GameStates::GuestAtCounter(), 8));
        ASSERT_EQ(MainBtn::Instance->item, GuestKind::Buyer);
    };
    // The same buyer (same seed) as first composed in each language.
    std::string first[3];
    // The first round starts a fresh game per language and notes the bubble as the reference for
    // the second round. The harness goes at the end of each pass, before the next game starts.
    for (int l = 0; l < 3; ++l) {
        Harness::Setup s;
        s.language = languages[l];
        Harness h(s);
        arrive(h);
        first[l] = MainManager::Instance->buyText->text;
        // Words apart where the language writes them apart.
        const std::string type = EncounterText::TypeName(*DataManager::Instance, MainBtn::Instance->typeNum);
        const char* prefix[] = {"我想买<color=#FF544A>", "I want to buy<color=#FF544A> ", "أريد شراء<color=#FF544A> "};
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // text begins with this prefix, type and line break.
        EXPECT_EQ(first[l].rfind(prefix[l] + type + "</color>\r\n", 0), 0u) << first[l];
    }
    for (int l = 0; l < 3; ++l) {
        SCOPED_TRACE(languages[l]);
        Harness::Setup s;
        s.language = languages[l];
        Harness h(s);
        arrive(h);
        h.Do("press-label settings");
        ASSERT_TRUE(h.RunUntil(GameStates::SettingsOpen(), 1));
        for (int step = 1; step <= 3; ++step) {
            h.Do("press-label language");
            // Starting from Arabic (l = 2), the presses give 0, 1, 2: Chinese, English and Arabic
            // again. The third press returns to the starting language, so its own text is compared
            // too.
            const int now = (l + step) % 3;
            EXPECT_EQ(MainManager::Instance->buyText->text, first[now]) << "in " << languages[now];
        }
    }
}
