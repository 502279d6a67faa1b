// The game's own texts: the shipped table holds every key the game asks for, in all three
// languages, and a table that is broken or short of a key stops the start with one sentence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/GameSession.h"
#include "platform/Assets.h"
#include "platform/LocalizationPackage.h"
#include "platform/World.h"
#include "scene/SceneBuilder.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Listed() {
    std::set<std::string> keys;
    for (const char* k : SceneBuilder::TextKeys()) EXPECT_TRUE(keys.insert(k).second) << "listed twice: " << k;
    return keys;
}

TEST(OurTexts, TheShippedTableHoldsEveryListedKeyInAllThreeLanguagesAndNothingElse) {
    qm::LocalizationPackage texts;
    std::string err;
    ASSERT_TRUE(texts.Load(qm::AssetDir() / "texts.tsv", &err)) << err;
    EXPECT_EQ(SceneBuilder::MissingTexts(texts), "");
    for (const char* key : SceneBuilder::TextKeys()) {
        const qm::LocalizedEntry* e = texts.Find(key);
        ASSERT_NE(e, nullptr) << key;
        EXPECT_FALSE(e->chinese.empty() || e->english.empty() || e->arabic.empty()) << key;
    }
    // A row no code asks for is a text the translator would translate for nothing.
    const std::set<std::string> listed = Listed();
    for (const std::string& key : texts.Keys()) EXPECT_TRUE(listed.count(key)) << "not listed: " << key;
}

TEST(OurTexts, EveryTextKeyOfBothScenesIsListed) {
    const std::set<std::string> listed = Listed();
    Harness h;
    auto check = [&](const char* scene) {
        int seen = 0;
        h.world().ForEach(
            [&](qm::GameObject* g) {
                if (auto* t = g->GetComponent<qm::LocalizedText>()) {
                    ++seen;
                    EXPECT_TRUE(listed.count(t->key)) << scene << ": '" << t->key << "' on " << g->name;
                }
            },
            true);
        EXPECT_GT(seen, 0) << scene;
    };
    check("loading");
    h.Boot();
    check("game");
}

class BrokenTexts : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quill-texts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(dir_ / "save");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A start on an empty save folder with this table: its error, after checking it left the folder empty.
    std::string Start(const fs::path& table) {
        GameSession::Config c;
        c.dataDir = (dir_ / "save").string();
        c.textsFile = table.string();
        std::string err;
        EXPECT_EQ(GameSession::Create(c, &err), nullptr);
        EXPECT_TRUE(fs::is_empty(dir_ / "save")) << err;
        return err;
    }
    fs::path dir_;
};

TEST_F(BrokenTexts, ARowShortOfALanguageStopsTheStartNamingFileAndLine) {
    const fs::path fixture = fs::path(QUILL_TEST_DATA).parent_path() / "platform" / "texts_short_row.tsv";
    EXPECT_EQ(Start(fixture), "the texts file " + fixture.string() +
                                  ", line 4: a row holds 4 cells separated by tabs (key, Chinese, English, Arabic); "
                                  "this one holds 3.");
}

TEST_F(BrokenTexts, ATableWithoutAKeyTheGameShowsStopsTheStartNamingTheKey) {
    std::ifstream in(qm::AssetDir() / "texts.tsv");
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("deal\t") && !line.starts_with("wh_back\t")) kept << line << "\n";
    const fs::path table = dir_ / "texts.tsv";
    std::ofstream(table) << kept.str();
    EXPECT_EQ(Start(table), "the texts file " + table.string() +
                                " lacks the texts 'deal', 'wh_back' (2 in all), which the game shows.");
}

}  // namespace
