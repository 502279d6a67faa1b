// Two running games in one process (as tests start them): each keeps its own registrations and its
// own stock file, and ending one leaves the other's intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/BaseUtils.h"
#include "data/Save.h"
#include "home/HomeBtn.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Registry.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// The world the object a field holds lives in.
qm::World* WorldOfField(qm::World& w, const std::string& field) {
    const qm::Registry::Field* f = w.registry().FindField(field);
    if (!f || !f->objects) return nullptr;
    auto objs = f->objects();
    return objs.empty() || !objs[0] ? nullptr : &objs[0]->world();
}

// A controller of one world (the static Instance names only the latest game's).
template <class C>
C* OneOf(qm::World& w) {
    C* found = nullptr;
    w.ForEach([&](qm::GameObject* g) {
        if (!found) found = g->GetComponent<C>();
    });
    return found;
}

TEST(TwoSessions, EachKeepsItsOwnRegistrationsAndStockFile) {
    Harness a;
    a.Boot();
    const std::string fileA = a.dataDir() + "/game_SaveData/Quillmart.text";
    EXPECT_EQ(BaseUtils::gameDataTotalPath(a.session().engine()), fileA);
    auto owner = std::make_shared<int>(0);
    a.world().registry().AddOperation("Bell.Ring", owner, [] {});
    {
        Harness b;
        b.Boot();
        EXPECT_EQ(BaseUtils::gameDataTotalPath(b.session().engine()), b.dataDir() + "/game_SaveData/Quillmart.text");
        EXPECT_EQ(a.session().engine().recordFile.path, fileA);
        // The same names, each resolving to its own world's objects.
        EXPECT_EQ(WorldOfField(a.world(), "MainBtn.begin"), &a.world());
        EXPECT_EQ(WorldOfField(b.world(), "MainBtn.begin"), &b.world());
        EXPECT_NE(a.world().registry().FindOperation("Bell.Ring"), nullptr);
        EXPECT_EQ(b.world().registry().FindOperation("Bell.Ring"), nullptr);
        // Each copies its own templates and paints its own pictures.
        ASSERT_NE(b.world().resources().Find("money/100"), nullptr);
        EXPECT_EQ(&b.world().resources().Find("money/100")->world(), &b.world());
        EXPECT_NE(a.session().engine().sprites.Find("ui/white"), b.session().engine().sprites.Find("ui/white"));
    }
    qm::GameObject* note = a.world().resources().Find("money/100");
    ASSERT_NE(note, nullptr) << "the first game lost its money templates with the second";
    EXPECT_EQ(&note->world(), &a.world());
    // The second game is over: the first still finds its controls and saves into its own folder.
    EXPECT_EQ(WorldOfField(a.world(), "MainBtn.begin"), &a.world());
    EXPECT_NE(a.world().registry().FindOperation("MainBtn.Accept"), nullptr);
    EXPECT_EQ(BaseUtils::gameDataTotalPath(a.session().engine()), fileA);
    fs::remove(fileA);
    BaseUtils::SaveGameData(a.session().engine(), GameData{});
    a.session().Commit();
    EXPECT_TRUE(fs::is_regular_file(fileA));
}

TEST(TwoSessions, EachSavesItsStockIntoItsOwnFolderWhileTheOtherRuns) {
    Harness a;
    a.Boot();
    Harness b;
    b.Boot();
    const std::string fileA = a.dataDir() + "/game_SaveData/Quillmart.text";
    fs::remove(fileA);
    Save* saveA = OneOf<Save>(a.world());
    ASSERT_NE(saveA, nullptr);
    ASSERT_NE(saveA, Save::Instance) << "the second game's record holder should be the latest";
    saveA->SaveData();
    a.session().Commit();
    EXPECT_TRUE(fs::is_regular_file(fileA)) << "the first game's record went to the second's store";
}

TEST(TwoSessions, EachWordsItsTextsInItsOwnLanguage) {
    Harness a(Harness::Setup{.language = "Arabic"});
    a.Boot();
    Harness b;
    b.Boot();
    HomeBtn* homeA = OneOf<HomeBtn>(a.world());
    ASSERT_NE(homeA, nullptr);
    homeA->WatchAdFor(Need::Seller, 1234);
    std::string arabic = a.session().engine().localization.Lookup("need_seller");
    ASSERT_NE(arabic, b.session().engine().localization.Lookup("need_seller"));
    arabic.replace(arabic.find("{0}"), 3, "$12.34");
    EXPECT_EQ(homeA->NeedText(), arabic);
}

}  // namespace
