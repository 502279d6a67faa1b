// The language at start-up comes from the device's language name.
#include <gtest/gtest.h>

#include "data/Localization.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "shell/AudioManager.h"
#include "support/Harness.h"

namespace {

// The tests start the game under a given device language name and check what follows from it: the
// enum and index held by the Localization instance, the engine's package language and the text on
// a label. They also check that the instance made in the first scene is still the one in use after
// Boot, and that a label follows a switch made in the running game.
TEST(Language, DeviceLanguageTable) {
    // The match minds upper and lower case: "chinese" falls back to English just as "French" does,
    // while "Chinese (Traditional)" counts as Chinese.
    struct Case {
        const char* device;
        Language lang;
        int index;
        const char* package;
    } cases[] = {
        {"French", Language::EN, 1, "English"},  {"Arabic", Language::AR, 2, "Arabic"},
        {"Chinese", Language::CN, 0, "Chinese"}, {"Chinese (Traditional)", Language::CN, 0, "Chinese"},
        {"English", Language::EN, 1, "English"}, {"chinese", Language::EN, 1, "English"},
    };
    for (auto c : cases) {
        Harness::Setup s;
        s.language = c.device;
        Harness h(s);
        h.Boot();
        ASSERT_NE(Localization::Instance, nullptr);
        EXPECT_EQ(Localization::Instance->languageIsChinese, c.lang) << c.device;
        EXPECT_EQ(Localization::Instance->index, c.index) << c.device;
        EXPECT_EQ(h.session().engine().localization.language(), c.package) << c.device;
    }
}

TEST(Language, OneLocalizationAndOneAudioManagerSurviveTheSceneLoad) {
    Harness h;
    Localization* first = nullptr;
    h.Frame();
    // Taken after one frame and before Boot, so it belongs to the first scene.
    first = Localization::Instance;
    ASSERT_NE(first, nullptr);
    h.Boot();
    h.Frame();
    EXPECT_EQ(Localization::Instance, first);
    int loc = 0, audio = 0;
    // The pointer check alone would miss a second copy living beside the first; the count catches
    // it.
    h.world().ForEach([&](qm::GameObject* g) {
        loc += g->GetComponent<Localization>() ? 1 : 0;
        audio += g->GetComponent<AudioManager>() ? 1 : 0;
    });
    EXPECT_EQ(loc, 1);
    EXPECT_EQ(audio, 1);
}

TEST(Language, StaticTextsFollowThePackage) {
    Harness::Setup s;
    s.language = "Chinese";
    Harness h(s);
    h.Boot();
    qm::Text* label = nullptr;
    h.world().ForEach([&](qm::GameObject* g) {
        // The parent's name picks out the right one, since "Label" alone need not be unique.
        if (g->name == "Label" && g->transform().parent() && g->transform().parent()->name == "Begin")
            label = g->GetComponent<qm::Text>();
    });
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "开门营业");
    h.session().engine().localization.SetLanguage("Arabic", &h.world());
    EXPECT_EQ(label->text, "افتح المتجر");
}

}  // namespace
