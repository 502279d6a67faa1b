/*
 * Checks how the stock record is saved to disk and loaded back, including when the file is
 * missing, damaged, partly unusable or cannot be opened. The fixture points the running engine at
 * a temporary folder and captures the log, and tests either save through BaseUtils or place raw
 * bytes at the save path. LoadGameData takes a record to fall back on. Tests pass Stock() where
 * that record, or part of it, must survive, and an empty one where equality with Stock() has to
 * come from the file.
 */
#include "data/BaseUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/PersistLogCapture.h"
#include "../platform/PersistTempDir.h"
#include "data/NrbfString.h"
#include "platform/Engine.h"
#include "platform/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using qm::Log;

// Every list is filled, so this record differs from a default one in each field. Lists of one
// family have equal lengths, two small items and one big, because a family whose lists disagree is
// rejected on load.
GameData Stock() {
    GameData g;
    g.smallObjects = {12, 3};
    g.smallType = {2, 0};
    g.smallPrice = {1234, 500};
    g.smallIncome = {1000, 0};
    g.isSmallRepair = {true, false};
    g.isSmall = {true, false};
    g.bigObjects = {40};
    g.bigType = {6};
    g.bigPrice = {99900};
    g.bigIncome = {80000};
    g.isBigRepair = {false};
    g.isBig = {false};
    g.testArray = {7, 1, 30};
    return g;
}

// Wraps any text in a well-formed stream, even broken JSON, so a test can damage the content
// without damaging the container.
std::string Stream(const std::string& text) {
    std::string out;
    NrbfString::Write(text, out, nullptr);
    return out;
}

class BaseUtilsTest : public testing::Test {
protected:
    // The data folder has to be set before the path is asked for, since the path is built from it.
    void SetUp() override {
        BaseUtils::SetDataDirectory(game(), dir.Path());
        file = BaseUtils::gameDataTotalPath(game());
    }
    // Writes past SaveGameData, which would otherwise create the folder, so the folder is made
    // here first.
    void PlaceFile(const std::string& bytes) {
        fs::create_directories(BaseUtils::gameDataPath(game()));
        PersistTempDir::WriteBytes(file, bytes);
    }

    qm::Engine& game() { return engine.engine(); }

    // Members are built from the top down and destroyed in reverse, so the engine scope opens
    // first and closes last.
    qm::Engine::Scope engine;  // the paths are the running game's
    PersistTempDir dir;
    PersistLogCapture log;
    std::string file;
};

TEST_F(BaseUtilsTest, PathsFollowTheDataFolder) {
    EXPECT_EQ(BaseUtils::gameDataPath(game()), dir.Path() + "/game_SaveData");
    EXPECT_EQ(BaseUtils::gameDataTxtName, "/Quillmart.text");
    EXPECT_EQ(BaseUtils::gameDataTotalPath(game()), dir.Path() + "/game_SaveData/Quillmart.text");
}

TEST_F(BaseUtilsTest, SaveCreatesTheFolderAndLoadReadsItBack) {
    ASSERT_FALSE(fs::exists(BaseUtils::gameDataPath(game())));
    BaseUtils::SaveGameData(game(), Stock());
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_TRUE(log.Has(Log::Level::Info, "存档成功"));

    // Decodes the bytes without LoadGameData, so a mistake made alike in saving and loading would
    // still show.
    std::string text;
    ASSERT_TRUE(NrbfString::Read(PersistTempDir::ReadBytes(file), text, nullptr));
    EXPECT_EQ(text, Stock().ToJson());

    EXPECT_EQ(BaseUtils::LoadGameData(game(), GameData{}), Stock());
    EXPECT_TRUE(log.Has(Log::Level::Info, "读档成功"));
}

TEST_F(BaseUtilsTest, MissingFileKeepsTheRecord) {
    EXPECT_EQ(BaseUtils::LoadGameData(game(), Stock()), Stock());
    // A missing file is an ordinary start: nothing is logged, and loading does not create the
    // folder.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(fs::exists(BaseUtils::gameDataPath(game())));
}

TEST_F(BaseUtilsTest, LoadsAFileBuiltByteByByte) {
    const std::string json =
        "{\"smallObjects\":[4],\"smallType\":[1],\"smallPrice\":[150],\"smallIncome\":[100],\"isSmallRepair\":[false],"
        "\"isSmall\":[true],\"bigObjects\":[],\"bigType\":[],\"bigPrice\":[],\"bigIncome\":[],\"isBigRepair\":[],"
        "\"isBig\":[],\"testArray\":[2,9]}";
    // The length is also spelled out in the last two header bytes below, seven bits each with the
    // low part first: 0xdc without its top bit is 92, and 0x01 counts 128, together 220. Changing
    // the JSON means changing both.
    ASSERT_EQ(json.size(), 220u);
    std::string bytes;
    for (int b : {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 6, 1, 0, 0, 0, 0xdc, 0x01})
        bytes.push_back(static_cast<char>(b));
    bytes += json;
    bytes.push_back(11);
    PlaceFile(bytes);

    GameData g = BaseUtils::LoadGameData(game(), Stock());
    EXPECT_EQ(g.smallObjects, std::vector<int32_t>{4});
    EXPECT_EQ(g.smallPrice, std::vector<int32_t>{150});
    EXPECT_EQ(g.isSmall, std::vector<bool>{true});
    EXPECT_TRUE(g.bigObjects.empty());
    EXPECT_EQ(g.testArray, (std::vector<int32_t>{2, 9}));
    EXPECT_TRUE(log.Has(Log::Level::Info, "读档成功"));
}

// Lists that are present but empty replace the record's, while absent ones leave it alone: the
// small items end up empty, the big ones and testArray stay.
TEST_F(BaseUtilsTest, FileWithoutDeckKeepsTheDeck) {
    PlaceFile(
        Stream("{\"smallObjects\":[],\"smallType\":[],\"smallPrice\":[],\"smallIncome\":[],"
               "\"isSmallRepair\":[],\"isSmall\":[]}"));
    GameData g = BaseUtils::LoadGameData(game(), Stock());
    EXPECT_TRUE(g.smallObjects.empty());
    EXPECT_EQ(g.bigObjects, Stock().bigObjects);
    EXPECT_EQ(g.testArray, Stock().testArray);
}

TEST_F(BaseUtilsTest, DamagedFilesAreSetAsideUnderNewNamesAndTheRecordKept) {
    const std::string good = Stream(Stock().ToJson());
    // In order: an empty file, text that is no stream, a stream short of its last byte, and a
    // whole stream around JSON that is cut off.
    const std::string cases[] = {
        "",
        "plain text, not a stream",
        good.substr(0, good.size() - 1),
        Stream("{\"smallObjects\":[1,2"),
    };
    fs::create_directories(BaseUtils::gameDataPath(game()));
    // The plain name is taken beforehand, so the four files must go to ".unreadable.1" up to
    // ".unreadable.4" and leave the older one as it was.
    PersistTempDir::WriteBytes(file + ".unreadable", "an older one");
    int n = 0;
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 40)));
        PlaceFile(bytes);
        log.lines.clear();

        EXPECT_EQ(BaseUtils::LoadGameData(game(), Stock()), Stock());
        // The file is moved, not copied, which leaves the save path free.
        EXPECT_FALSE(fs::exists(file));
        const std::string aside = file + ".unreadable." + std::to_string(++n);
        EXPECT_EQ(PersistTempDir::ReadBytes(aside), bytes);
        EXPECT_TRUE(log.Has(Log::Level::Warn, aside));
        EXPECT_FALSE(log.Has(Log::Level::Info, "读档成功"));
    }
    EXPECT_EQ(PersistTempDir::ReadBytes(file + ".unreadable"), "an older one");
    // The next save writes a fresh file next to the ones set aside.
    BaseUtils::SaveGameData(game(), Stock());
    EXPECT_EQ(BaseUtils::LoadGameData(game(), GameData{}), Stock());
}

TEST_F(BaseUtilsTest, StrayBytesAfterAValidStreamLoadWithALogLine) {
    PlaceFile(Stream(Stock().ToJson()) + "xyz");
    EXPECT_EQ(BaseUtils::LoadGameData(game(), GameData{}), Stock());
    EXPECT_TRUE(log.Has(Log::Level::Warn, "3 stray bytes"));
    EXPECT_TRUE(log.Has(Log::Level::Info, "读档成功"));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(file + ".unreadable"));
}

TEST_F(BaseUtilsTest, ARejectedFamilyKeepsTheRestAndACopyOfTheFile) {
    // The small lists disagree; the big family and the deck are good.
    const std::string bytes = Stream(
        "{\"smallObjects\":[1],\"smallType\":[1,2],\"bigObjects\":[],\"bigType\":[],"
        "\"bigPrice\":[],\"bigIncome\":[],\"isBigRepair\":[],\"isBig\":[],\"testArray\":[4]}");
    // One smallObjects entry against two smallType entries rejects the whole small family, and the
    // fallback's is kept. Unlike a damaged file, this one stays in place and only a copy is set
    // aside.
    PlaceFile(bytes);
    GameData g = BaseUtils::LoadGameData(game(), Stock());
    EXPECT_EQ(g.smallObjects, Stock().smallObjects);
    EXPECT_TRUE(g.bigObjects.empty());
    EXPECT_EQ(g.testArray, std::vector<int32_t>{4});
    EXPECT_EQ(PersistTempDir::ReadBytes(file + ".unreadable"), bytes);
    EXPECT_EQ(PersistTempDir::ReadBytes(file), bytes);
    EXPECT_TRUE(log.Has(Log::Level::Warn, "small items"));
}

TEST_F(BaseUtilsTest, AFileThatCannotBeReadIsNeitherMovedNorWrittenOver) {
    PlaceFile(Stream(Stock().ToJson()));
    const std::string bytes = PersistTempDir::ReadBytes(file);
    // Only opening this one path fails; a return of 0 lets other operations through.
    qm::FileFaults::Install(
        [&](qm::FileOp op, const std::string& path) { return op == qm::FileOp::Open && path == file ? EACCES : 0; });
    std::string err;
    EXPECT_FALSE(BaseUtils::Preload(game(), &err));
    EXPECT_NE(err.find("access is denied"), std::string::npos) << err;
    EXPECT_EQ(BaseUtils::LoadGameData(game(), GameData{}), GameData{});
    // With the fault lifted the file could be written again, yet the save must still refuse,
    // because its contents were never read and would be lost.
    qm::FileFaults::Install({});
    BaseUtils::SaveGameData(game(), GameData{});
    EXPECT_EQ(PersistTempDir::ReadBytes(file), bytes);
    EXPECT_FALSE(fs::exists(file + ".unreadable"));
    EXPECT_TRUE(log.Has(Log::Level::Error, "stock not saved"));
}

TEST_F(BaseUtilsTest, FailedSaveKeepsThePreviousFile) {
    BaseUtils::SaveGameData(game(), Stock());
    // A directory holding the temporary name blocks the save before the real file is touched.
    fs::create_directory(file + ".tmp");  // the temporary file cannot be made
    log.lines.clear();

    GameData changed = Stock();
    // The changed record differs from the saved one, so the final load shows which of the two is
    // on disk.
    changed.testArray.clear();
    BaseUtils::SaveGameData(game(), changed);
    EXPECT_TRUE(log.Has(Log::Level::Error, "stock not saved"));
    EXPECT_FALSE(log.Has(Log::Level::Info, "存档成功"));
    EXPECT_EQ(BaseUtils::LoadGameData(game(), GameData{}), Stock());
}

}  // namespace
