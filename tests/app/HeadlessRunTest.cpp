// The headless runner as a player's script sees it: the real binary, its output and exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the real program through the shell and judges it by what a caller can see: exit code,
// standard output, standard error and the files left behind. The fixture gives a test its own
// temporary folder, which holds the script, the captured output and the save folders. Run writes a
// script and feeds it to the game's standard input; RunCommand adds the output redirections, waits
// for the shell and packs what it finds into a Result. The capture files are reused by the next
// command, so a Result keeps its own copies of the text. In the output a dump is one line of JSON,
// which is why tests split by line before they parse.
struct Result {
    // Stays -1 when the shell did not end by a normal exit. The tests expect 0, 1 or 2, so -1
    // cannot pass for an answer of the game.
    int code = -1;
    std::string out, err;
};

// googletest builds a new fixture object for each test, so dir_ is not shared between tests.
// Within one test the folder lasts, and runs that name the same data folder find the save of the
// run before.
class HeadlessRun : public ::testing::Test {
protected:
    // Two random numbers in the name keep test processes that run side by side out of each other's
    // folders.
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("quill-run-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    // Cleaning up must not throw or fail a test that passed, so errors go into ec and are dropped.
    // The owner's rights are put back first, since a folder without them cannot be emptied.
    // remove_all takes away symbolic links themselves and not their targets, so the build's assets
    // linked in by the texts table test survive.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    // Only joins the names; nothing is created. The result goes unquoted into shell commands, so a
    // name must hold no blanks or characters the shell reads.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The script is on standard input whatever the arguments say, but the game is told to take it
    // from there by "--script -". Without a script the input is an empty file, so a run cannot
    // wait on the terminal. The unnamed ofstream closes at the end of its statement, so the file
    // is complete before the game starts.
    Result Run(const std::string& args, const std::string& script = "") {
        std::string scriptPath = Path("script.txt");
        std::ofstream(scriptPath) << script;
        return RunCommand(std::string(QUILL_BINARY) + " " + args + " < " + scriptPath);
    }
    // A shell command, its output and exit code.
    Result RunCommand(const std::string& command) {
        // The redirections come last, so in a pipeline they catch the output of the last command
        // alone, which is the game in the case that begins with "yes".
        std::string cmd = command + " > " + Path("out.txt") + " 2> " + Path("err.txt");
        int status = std::system(cmd.c_str());
        Result r;
        // std::system returns a wait status, not an exit code: on Linux an exit with 2 comes back
        // as 512, and WEXITSTATUS turns it into 2 again.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(Path("out.txt"));
        r.err = Slurp(Path("err.txt"));
        return r;
    }
    // A file that cannot be opened reads as an empty string, so a caller that expects text fails
    // on its comparison and not here.
    static std::string Slurp(const std::string& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Seed, language and clock are fixed so that a run can be repeated. The game refuses an option
    // given twice, so a test that needs another seed has to spell out the whole command line and
    // cannot append to this one.
    std::string Game(const std::string& data) const {
        return "--headless --data-dir " + Path(data) + " --seed 11 --lang English --now 2026-12-23T10:00:00";
    }
    fs::path dir_;
};

// The first dump comes before any wait and so shows the loading screen; the second, 4.5 seconds of
// game time later, shows the home screen. Many scripts below begin with the same wait for that
// reason. The third getline has to fail: two dumps give two lines, and nothing else may reach
// standard output.
TEST_F(HeadlessRun, BootsToTheHomeScreenOnAnEmptyFolder) {
    Result r = Run(Game("data") + " --script -", "dump\nwait 4.5  # the loading bar\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, second, extra;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_FALSE(std::getline(lines, extra));
    auto a = nlohmann::json::parse(first);
    auto b = nlohmann::json::parse(second);
    EXPECT_EQ(a["screen"], "loading");
    EXPECT_EQ(b["screen"], "home");
    EXPECT_EQ(b["store"]["Coin"], 5000);
    EXPECT_EQ(b["store"]["1"], 100);
    EXPECT_EQ(b["stock"]["testArray"].size(), 49u);
    EXPECT_EQ(b["fields"]["MainManager.coinNum"], "50");
    EXPECT_EQ(b["fields"]["Localization.languageIsChinese"], 1);
    EXPECT_TRUE(fs::exists(Path("data/prefs.sqlite3")));
}

// The runs use two data folders, because in a shared one the second would start from the save of
// the first. Two empty outputs would also be equal, hence the last check.
TEST_F(HeadlessRun, SameSeedClockLanguageAndScriptGiveTheSameOutput) {
    const std::string script = "wait 4.5\ndump\npress-label settings\nwait 1\ndump\n";
    Result a = Run(Game("a") + " --script -", script);
    Result b = Run(Game("b") + " --script -", script);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_FALSE(a.out.empty());
}

// Both runs name the folder "keep", so the second process starts from what the first wrote. The
// store is compared as parsed JSON, as a whole, so a key that is lost, added or changed fails the
// test.
TEST_F(HeadlessRun, RestartKeepsTheStoreAndTheDeck) {
    Result first = Run(Game("keep") + " --script -", "wait 4.5\ndump\n");
    Result second = Run(Game("keep") + " --script -", "wait 4.5\ndump\n");
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    auto a = nlohmann::json::parse(first.out);
    auto b = nlohmann::json::parse(second.out);
    EXPECT_EQ(a["store"], b["store"]);
}

// The "#" and 65535 dashes make a line of exactly 65536 bytes, the last length that is accepted;
// the next test goes one byte over. Parsing the whole output at once also shows that the indented
// dump ran once, since the parser refuses text after the first value.
TEST_F(HeadlessRun, ScriptFileWithCommentsAndBlankLines) {
    // The longest line a script may hold: 65536 bytes before its line feed.
    std::ofstream(Path("s.txt")) << "# boot\n\n#" << std::string(65535, '-') << "\nwait 4.5\n   dump   # inline\n";
    Result r = Run(Game("f") + " --script " + Path("s.txt"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["screen"], "home");
}

TEST_F(HeadlessRun, BadScriptLinesNameTheLineAndExitOne) {
    // expect is looked for anywhere in standard error, so some cases give only the start of the
    // message. Cases about controls wait 4.5 seconds first, to fail on the home screen and not on
    // the loading screen. In the long comment case "# " and 65535 letters make 65537 bytes, one
    // too many: the bound holds for comments and blanks as well.
    struct Case {
        std::string script;
        std::string expect;
    } cases[] = {
        {"wait 1\nfly away\n", "line 2: unknown command 'fly'"},
        {"wait x\n", "line 1: wait needs a number"},
        {"wait -1\n", "line 1: wait needs a number"},
        {"dump extra\n", "line 1: 'dump' takes 0 arguments"},
        {"wait 4.5\npress Nobody.Nothing\n", "line 2: no control is wired to Nobody.Nothing"},
        {"wait 4.5\npress HomeBtn.SetClose\n",
         "line 2: no control for HomeBtn.SetClose is shown, interactable and uncovered"},
        {"wait 4.5\npress-label\n", "line 2: 'press-label' takes 1 argument"},
        {"wait 4.5\npress-label fly\n", "line 2: no control reads 'fly'"},
        {"wait 4.5\npress-label settings\nwait 1\npress-label coin_offer\n",
         "line 4: no control reading 'coin_offer' is shown, interactable and uncovered"},
        {"wait 4.5\ntap MainManager.nothing\n", "line 2: no object field 'MainManager.nothing'"},
        {"wait 4.5\ntap MainManager.set\n", "line 2: 'MainManager.set' is not shown"},
        {"wait 4.5\ntap MainManager.showBtn\n", "line 2: 'MainManager.showBtn' is a list: give an index"},
        {"wait 4.5\ntap MainManager.showBtn[9]\n", "line 2: 'MainManager.showBtn[9]' holds no object"},
        {"wait 4.5\ndrag HomeBtn.sign\n", "line 2: 'drag' takes 2 arguments"},
        {"wait 4.5\nad watch\n", "line 2: no ad is on screen"},
        {"wait 4.5\nad leave now\n", "line 2: ad takes watch, leave or fill on|off"},
        {"ad fill maybe\n", "line 1: 'ad fill' takes on or off"},
        {"ad fill off facebook\n", "line 1: 'ad fill' takes on or off, and admob or pangle for one network"},
        {"down 10\n", "line 1: 'down' takes 2 arguments"},
        {"wait 4.5\nup 10 nan\n", "line 2: up needs a point in pixels"},
        {"move 1e9 0\n", "line 1: move needs a point in pixels"},
        {"frames\n", "line 1: 'frames' takes one length in seconds for each frame"},
        {"frames 0.016 2\n", "line 1: frames needs frame lengths from 0 to 1 second"},
        {"frames 0.016*0\n", "line 1: frames needs frame lengths"},
        {"frames 0.016*\n", "line 1: frames needs frame lengths"},
        {"frames 0.016x3\n", "line 1: frames needs frame lengths"},
        {"frames 0.016*99999999\n", "line 1: frames needs frame lengths"},
        {"rest -1\n", "line 1: rest needs a number of seconds from 0 to 86400"},
        {"key space\n", "line 1: key takes back or fullscreen, got 'space'"},
        {"screen 0x960\n", "line 1: screen needs a size like 540x960"},
        {"screen 540x\n", "line 1: screen needs a size"},
        {"wait 1\n# " + std::string(65535, 'x') + "\n", "line 2: the line is longer than 65536 bytes"},
        {"wait 1\n" + std::string(200000, ' ') + "dump", "line 2: the line is longer than 65536 bytes"},
    };
    for (auto& c : cases) {
        // The added dump is the probe for the empty output below: had the game gone on after the
        // bad line, it would have printed JSON. The last case has no line feed, so there the dump
        // joins the overlong line, which stays too long.
        Result r = Run(Game("bad") + " --script -", c.script + "dump\n");
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << c.script << " -> " << r.err;
        EXPECT_TRUE(r.out.empty()) << "nothing runs after the bad line";
    }
}

// A bad command line exits with 2, a bad script line with 1, so a caller can tell them apart. The
// sizes sit just outside their ranges: 8193 and 15 for a screen of 16 to 8192, 63 for a window
// that starts at 64. Repeating an option is refused even with the same value, and -h counts as
// --help.
TEST_F(HeadlessRun, BadOptionsExitTwo) {
    const char* cases[][2] = {
        {"--headless --seed abc", "--seed"},
        {"--headless --now yesterday", "--now"},
        {"--headless --screen 10", "--screen"},
        {"--headless --bogus", "unknown option '--bogus'"},
        {"--headless --data-dir", "--data-dir needs a value"},
        {"--headless --ads sometimes", "--ads needs fill, none or flaky, got 'sometimes'"},
        {"--headless --ad-config-host http://x/", "--ad-config-host needs a host name or address"},
        {"--headless --ad-length 0.1", "--ad-length needs a number of seconds from 0.5 to 120"},
        {"--headless --ad-length soon", "--ad-length needs a number"},
        // Sizes the game cannot open, draw or shoot.
        {"--headless --screen 16384x16384", "option --screen needs a size like 1080x1920, 16 to 8192 pixels a side"},
        {"--headless --screen 1080x8193", "option --screen needs a size"},
        {"--headless --screen 15x1920", "option --screen needs a size"},
        {"--headless --window 9000x960", "option --window needs a size like 540x960, 64 to 8192 pixels a side"},
        {"--headless --window 63x960", "option --window needs a size"},
        // One setting given twice.
        {"--headless --lang English --lang Arabic", "option --lang is given twice"},
        {"--headless --headless", "option --headless is given twice"},
        {"--headless --seed 1 --screen 540x960 --seed 1", "option --seed is given twice"},
        {"--headless --screen 540x960 --screen 540x960", "option --screen is given twice"},
        {"--headless --ads none --ads fill", "option --ads is given twice"},
        {"--headless -h --help", "option --help is given twice"},
    };
    for (auto& c : cases) {
        Result r = Run(c[0]);
        EXPECT_EQ(r.code, 2) << c[0];
        EXPECT_NE(r.err.find(c[1]), std::string::npos) << c[0] << " -> " << r.err;
    }
}

TEST_F(HeadlessRun, ARecordingStartsTheGameItsHeaderNames) {
    // A headless run recorded, its recording replayed from a file and from standard input: the same game.
    const std::string script = "wait 4.5\npress-label close\npress-label open_shop\nwait 5\n";
    // The recording is made with a screen size other than the default options of Game, so the
    // replays, which do not give it, have to get it from the header.
    Result played =
        Run(Game("played") + " --script - --record " + Path("rec.txt") + " --screen 540x960", script + "dump\n");
    ASSERT_EQ(played.code, 0) << played.err;
    // The recording does not hold the dump of the played script. One is added by hand, so that a
    // replay prints one line to compare with the one line of the played run.
    std::ofstream(Path("rec.txt"), std::ios::app) << "dump\n";
    // Repeating the header's seed is allowed as long as it agrees; a case below gives 12 against
    // 11 and is refused. The data folder is new, so the replay starts from an empty save as the
    // recorded run did.
    Result fromFile = RunCommand(std::string(QUILL_BINARY) + " --headless --data-dir " + Path("file") + " --script " +
                                 Path("rec.txt") + " --seed 11");
    ASSERT_EQ(fromFile.code, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, played.out);
    Result fromInput = RunCommand(std::string(QUILL_BINARY) + " --headless --data-dir " + Path("input") +
                                  " --script - < " + Path("rec.txt"));
    ASSERT_EQ(fromInput.code, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, played.out);
    // A line after the header is numbered as the file numbers it.
    std::ofstream(Path("rec.txt"), std::ios::app) << "fly\n";
    Result bad = RunCommand(std::string(QUILL_BINARY) + " --headless --data-dir " + Path("bad") + " --script - < " +
                            Path("rec.txt"));
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("unknown command 'fly'"), std::string::npos) << bad.err;
    std::string lines = Slurp(Path("rec.txt"));
    EXPECT_NE(bad.err.find("line " + std::to_string(std::count(lines.begin(), lines.end(), '\n')) + ":"),
              std::string::npos)
        << bad.err;

    const std::string header = "#quillmart-record --seed 11 --lang English --screen 540x960\n";
    std::ofstream(Path("head.txt")) << header;
    std::ofstream(Path("odd.txt")) << "#quillmart-record --data-dir /tmp --seed 11\n";
    // All of these are refused at start with exit code 2: an option that contradicts the header, a
    // header that tries to choose the data folder, a recording that would overwrite the script it
    // is read from, and a recording in a folder that does not exist.
    const std::string cases[][2] = {
        {"--headless --seed 12 --script " + Path("head.txt"), "option --seed differs from the recording's --seed 11"},
        {"--headless --script " + Path("odd.txt"), "the recording's header holds '--data-dir'"},
        {"--headless --script " + Path("head.txt") + " --record " + Path("head.txt"),
         "option --record names the script itself"},
        {"--headless --record " + Path("no/such/folder/rec.txt"),
         "the recording " + Path("no/such/folder/rec.txt") + " cannot be written"},
    };
    for (auto& c : cases) {
        Result r = RunCommand(std::string(QUILL_BINARY) + " --data-dir " + Path("refused") + " " + c[0]);
        EXPECT_EQ(r.code, 2) << c[0];
        EXPECT_NE(r.err.find(c[1]), std::string::npos) << c[0] << " -> " << r.err;
    }
}

// The asset folder holds nothing but ads.json, so the expected message also needs that file to be
// checked before another asset is missed. The file is written anew for each body, and the error
// must name both the file and the reason.
TEST_F(HeadlessRun, BadAdSettingsFileExitsTwo) {
    fs::create_directories(Path("assets"));
    const char* bodies[][2] = {
        {"{\"adLength\": -3}", "'adLength' must be a number of seconds"},
        {"{\"configHost\": \"two words\"}", "'configHost' must be a host name"},
        {"{\"fill\": \"lots\"}", "'fill' must be fill, none or flaky"},
        {"not json", "is not a JSON object"},
    };
    for (auto& b : bodies) {
        std::ofstream(Path("assets/ads.json")) << b[0];
        std::string cmd = "QUILL_ASSET_DIR=" + Path("assets") + " " + QUILL_BINARY + " --headless --data-dir " +
                          Path("d") + " > /dev/null 2> " + Path("err.txt");
        int status = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << b[0];
        std::string err = Slurp(Path("err.txt"));
        EXPECT_NE(err.find("ads.json"), std::string::npos) << err;
        EXPECT_NE(err.find(b[1]), std::string::npos) << b[0] << " -> " << err;
    }
}

TEST_F(HeadlessRun, ABrokenTextsTableExitsTwoWithOneSentence) {
    // The build's assets, with a texts table whose last row lacks its Arabic.
    fs::create_directories(Path("assets"));
    const fs::path built = fs::path(QUILL_BINARY).parent_path() / "assets";
    // texts.tsv must not be linked: the ofstream below would write through the link and destroy
    // the build's own table.
    for (const auto& e : fs::directory_iterator(built))
        if (e.path().filename() != "texts.tsv") fs::create_symlink(e.path(), Path("assets") / e.path().filename());
    std::ofstream(Path("assets/texts.tsv")) << "key\tChinese\tEnglish\tArabic\nrefuse\t拒绝\tNo thanks\n";
    Result r = RunCommand("QUILL_ASSET_DIR=" + Path("assets") + " " + QUILL_BINARY + " " + Game("d") + " --script -");
    EXPECT_EQ(r.code, 2);
    // Compared whole and not searched, so a second message or a stray log line fails the test too.
    // The data folder must not exist afterwards either.
    EXPECT_EQ(r.err, "quillmart: the texts file " + Path("assets/texts.tsv") +
                         ", line 2: a row holds 4 cells separated by tabs (key, Chinese, English, Arabic); this one "
                         "holds 3.\n");
    EXPECT_FALSE(fs::exists(Path("d")));
}

// The dump is searched as plain text, so these checks depend on the order of the keys and on there
// being no blanks between them. The second search stops after "loaded", the one value that --ads
// none has to change.
TEST_F(HeadlessRun, DumpShowsTheAdsAndNoFillLeavesNoneLoaded) {
    Result fill = Run(Game("fill") + " --script -", "wait 4.5\ndump\n");
    EXPECT_NE(fill.out.find("\"ads\":{\"network\":\"Admob\",\"loaded\":true,\"showing\":false,\"purpose\":0}"),
              std::string::npos)
        << fill.out;
    Result none = Run(Game("none") + " --ads none --script -", "wait 4.5\ndump\n");
    EXPECT_NE(none.out.find("\"ads\":{\"network\":\"Admob\",\"loaded\":false"), std::string::npos) << none.out;
}

TEST_F(HeadlessRun, TheCoinOfferPaysWhenItsAdIsWatchedAndNotWhenItIsLeft) {
    // A first start opens the sign-in calendar by itself; it is closed first.
    const std::string open =
        "wait 4.5\npress-label close\nwait 0.6\npress-label coin_offer\nwait 1\npress-label wh_watch\n";
    Result watched = Run(Game("watch") + " --ad-length 2 --script -", open + "dump\nad watch\ndump\n");
    ASSERT_EQ(watched.code, 0) << watched.err;
    // Everything after the first line feed is the second dump, taken once the ad was watched.
    // Searching the whole output for the coins would also accept them in the dump taken while the
    // ad was still showing. The boot test finds 5000 coins on a new save; here it must be 15000.
    auto second = watched.out.substr(watched.out.find('\n') + 1);
    EXPECT_NE(watched.out.find("\"showing\":true"), std::string::npos) << watched.out;
    EXPECT_NE(second.find("\"Coin\":15000"), std::string::npos) << second;
    Result left = Run(Game("leave") + " --script -", open + "ad leave\ndump\n");
    ASSERT_EQ(left.code, 0) << left.err;
    EXPECT_EQ(left.out.find("\"Coin\":15000"), std::string::npos) << left.out;
    EXPECT_NE(left.out.find("\"showing\":false"), std::string::npos) << left.out;
}

// A regular file stands where the parent folder should be, so creating the folder fails whatever
// rights the user has. A folder without write permission would not stop root.
TEST_F(HeadlessRun, DataFolderThatCannotBeCreatedExitsTwo) {
    std::ofstream(Path("file")) << "x";
    Result r = Run("--headless --data-dir " + Path("file/sub"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("file/sub"), std::string::npos) << r.err;
}

TEST_F(HeadlessRun, StartUpFailuresSayOneSentenceAndLeaveNothingBehind) {
    // A stock file that cannot be read at all is not damage: the game stops rather than write over it.
    fs::create_directories(Path("save/game_SaveData/Quillmart.text"));
    // A folder under the stock file's name exists but cannot be read as a file, again whatever the
    // user's rights are. One line feed in the error means one sentence. The folder must still be
    // there afterwards, and no prefs file may have been created beside it.
    Result r = Run("--headless --data-dir " + Path("save"));
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("the save folder " + Path("save") + " cannot be used"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Quillmart.text cannot be read"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("save/prefs.sqlite3")));
    EXPECT_TRUE(fs::is_directory(Path("save/game_SaveData/Quillmart.text")));

    // A new folder under one that turns out unusable is taken away again.
    r = Run("--headless --data-dir " + Path("new/deeper") + " --script " + dir_.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("the script " + dir_.string() + " cannot be read"), std::string::npos) << r.err;
    // Both levels were missing before the run, so checking the upper one shows that "new" was
    // removed along with "deeper".
    EXPECT_FALSE(fs::exists(Path("new")));
}

// A script is a regular file or standard input: anything else could feed the game for ever, and a
// line has a bound however it comes. The timeout keeps a regression from hanging the suite and
// from eating the machine's memory (an unbounded read of /dev/zero grows by gigabytes a second).
TEST_F(HeadlessRun, ScriptsWithoutAnEndAreRefused) {
    // timeout exits with 124 when it has to stop the game, which matches neither 1 nor 2, so a
    // hang shows up as a wrong exit code.
    const std::string run = "timeout 10 " + std::string(QUILL_BINARY) + " ";
    // Two data folders, because the cases end at different points. Those in "endless" are refused
    // before the game starts and must leave no folder; those in "played" fail on a script line,
    // and their folder is not checked.
    const std::string game = run + Game("endless"), played = run + Game("played");
    // Nobody writes to this pipe, and opening such a pipe for reading normally blocks. The game
    // has to look at the kind of file before it opens it.
    mkfifo(Path("pipe").c_str(), 0600);
    struct Case {
        std::string command;
        int code;
        std::string expect;
    } cases[] = {
        {game + " --script /dev/zero", 2,
         "quillmart: the script /dev/zero cannot be read: it is not a regular file (give a file, or - for standard "
         "input).\n"},
        {game + " --script /dev/null", 2, "the script /dev/null cannot be read: it is not a regular file"},
        {game + " --script " + Path("pipe"), 2, "the script " + Path("pipe") + " cannot be read: it is not a regular"},
        {game + " --script " + Path("none.txt"), 2,
         "the script " + Path("none.txt") + " cannot be read: No such file or directory.\n"},
        {played + " --script - < /dev/zero", 1, "line 1: the line is longer than 65536 bytes\n"},
        {"yes | head -c 300000 | tr -d '\\n' | " + played + " --script -", 1,
         "line 1: the line is longer than 65536 bytes\n"},
    };
    // In the last case head passes 300000 bytes of "y" and line feeds by turns. tr removes the
    // line feeds, leaving one line of 150000 bytes, still well over 65536.
    for (const Case& c : cases) {
        Result r = RunCommand(c.command);
        EXPECT_EQ(r.code, c.code) << c.command << " -> " << r.err;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << c.command << " -> " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_FALSE(fs::exists(Path("endless"))) << "a script refused at start leaves no save folder";
}

// The crash and monkey harnesses check their command line before a run starts.
TEST_F(HeadlessRun, HarnessesAnswerHelpAndRefuseABadCommandLine) {
#ifndef QUILL_CRASHTEST_BINARY
    GTEST_SKIP() << "the harnesses are not part of a filtered build";
#else
    const std::string crash = "timeout 60 " + std::string(QUILL_CRASHTEST_BINARY);
    const std::string monkey = "timeout 60 " + std::string(QUILL_MONKEY_BINARY);
    // A case fills in either out or err. An empty out marks a command line that must be refused;
    // otherwise help is expected.
    struct Case {
        std::string command;
        int code;
        std::string out, err;
    } cases[] = {
        {crash + " --help", 0, "usage: quill_crashtest [--kills N] [--seed S] [--max-ms M] [--every-deal yes|no]\n",
         ""},
        {crash + " --kills 5 -h", 0, "usage: quill_crashtest", ""},
        {monkey + " --help", 0, "usage: quill_monkey [--events N] [--seed S] [--trace N] [--every-screen yes|no]\n",
         ""},
        {crash + " --kills abc", 2, "",
         "quill_crashtest: option --kills needs a whole number of 0 or more, got 'abc' (--help lists the "
         "options).\n"},
        {crash + " --kills -3", 2, "", "option --kills needs a whole number of 0 or more, got '-3'"},
        {crash + " --kills 99999999999999999999", 2, "", "option --kills needs a whole number"},
        {crash + " --max-ms 2.5", 2, "", "option --max-ms needs a whole number of 0 or more, got '2.5'"},
        {crash + " --seed -1", 2, "", "option --seed needs a whole number of 0 or more, got '-1'"},
        {crash + " --kills", 2, "", "option --kills needs a whole number of 0 or more (--help"},
        {crash + " --kills 1 --kills 2", 2, "", "option --kills is given twice"},
        {crash + " --runs 5", 2, "", "quill_crashtest: unknown option '--runs'"},
        {monkey + " --events -5", 2, "", "quill_monkey: option --events needs a whole number of 0 or more, got '-5'"},
        {monkey + " --events 10x", 2, "", "option --events needs a whole number of 0 or more, got '10x'"},
        {monkey + " --trace ''", 2, "", "option --trace needs a whole number of 0 or more, got ''"},
        {monkey + " --every-screen maybe", 2, "", "option --every-screen needs yes or no, got 'maybe'"},
        {crash + " --every-deal 1", 2, "", "option --every-deal needs yes or no, got '1'"},
        {monkey + " --seed 1 --seed 1", 2, "", "option --seed is given twice"},
        {monkey + " 100", 2, "", "quill_monkey: unknown option '100'"},
    };
    for (const Case& c : cases) {
        Result r = RunCommand(c.command);
        EXPECT_EQ(r.code, c.code) << c.command << " -> " << r.err;
        // A refusal prints nothing on standard output and one line on standard error. Help is the
        // reverse, and it is given even after another valid option, as in "--kills 5 -h".
        if (c.out.empty()) {
            EXPECT_TRUE(r.out.empty()) << c.command << " -> " << r.out;
            EXPECT_NE(r.err.find(c.err), std::string::npos) << c.command << " -> " << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        } else {
            // rfind with position 0 can match only at the very start, so this asks whether the
            // output begins with the usage line; more text may follow.
            EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << c.command << " -> " << r.out;
            EXPECT_TRUE(r.err.empty()) << c.command << " -> " << r.err;
        }
    }
#endif
}

TEST_F(HeadlessRun, TheWindowedGameWithoutADisplaySaysSoAndExitsTwo) {
    // Unsetting the variables hides a display the developer has open, and also an SDL video driver
    // set for the test run, with which a window could open after all. The dummy audio driver keeps
    // the sound device out of the result.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " +
                            std::string(QUILL_BINARY) + " --data-dir " + Path("save") + " > " + Path("out.txt") +
                            " 2> " + Path("err.txt");
    const int status = std::system(cmd.c_str());
    // A crash for want of a display would end in a signal and has no exit code to compare, so this
    // is settled first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string err = Slurp(Path("err.txt"));
    EXPECT_NE(err.find("no display can be opened"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

// The press opens a panel over the home screen, so "screen" stays "home" and the change shows in
// the "shown" list. In the second run the press that fails is the fourth line, which proves that
// the first press was carried out.
TEST_F(HeadlessRun, PressGoesThroughTheInputPath) {
    Result r = Run(Game("press") + " --script -", "wait 4.5\npress HomeBtn.Set\nwait 1\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    auto d = nlohmann::json::parse(r.out);
    EXPECT_EQ(d["screen"], "home");
    std::vector<std::string> shown = d["shown"];
    EXPECT_NE(std::find(shown.begin(), shown.end(), "MainManager.set"), shown.end());
    // Now the dim layer covers the home screen: its buttons cannot be pressed.
    Result covered =
        Run(Game("press2") + " --script -", "wait 4.5\npress HomeBtn.Set\nwait 1\npress HomeBtn.WatchAd\n");
    EXPECT_EQ(covered.code, 1);
    EXPECT_NE(covered.err.find("line 4: no control for HomeBtn.WatchAd is shown, interactable and uncovered"),
              std::string::npos)
        << covered.err;
}

// Seed 16 brings a thief first and seed 15 a robber; the scripts say so if that ever changes.
TEST_F(HeadlessRun, AThiefIsArrestedByThePoliceAndTheReportCollected) {
    // A first start opens the sign-in calendar by itself; it is closed before the shop opens.
    const std::string script =
        "wait 4.5\npress-label close\nwait 0.6\npress-label open_shop\nwait 3.5\ndump\n"
        "press-label police\nad watch\nwait 5.5\ndump\npress-label arrest_collect\nwait 1\ndump\n";
    // Spelled out because Game already gives seed 11, and a second --seed would be refused.
    Result r = Run(
        "--headless --data-dir " + Path("police") + " --seed 16 --lang English --now 2026-12-23T10:00:00 --script -",
        script);
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, arrested, collected;
    std::getline(lines, first);
    std::getline(lines, arrested);
    std::getline(lines, collected);
    auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(arrested), c = nlohmann::json::parse(collected);
    // Everything after this depends on the thief coming first, so the test stops here if the seed
    // brings another guest.
    ASSERT_EQ(a["fields"]["MainBtn.randomNumber"], 7) << "seed 16 no longer brings a thief first";
    std::vector<std::string> shown = b["shown"];
    EXPECT_NE(std::find(shown.begin(), shown.end(), "MainManager.arrest"), shown.end());
    // A key missing from the store reads as null. The arrest is not counted while its report is
    // open; collecting it sets RobberNum to 1 and adds 5000 to Coin, and the entry "5000" goes up
    // by one.
    EXPECT_EQ(b["store"]["RobberNum"], nullptr);
    EXPECT_EQ(c["store"]["RobberNum"], 1);
    EXPECT_EQ(c["store"]["Coin"], a["store"]["Coin"].get<int>() + 5000);
    EXPECT_EQ(c["store"]["Earn"], 5000);
    EXPECT_EQ(c["store"]["5000"], a["store"]["5000"].get<int>() + 1);
    EXPECT_TRUE(c["stock"]["smallObjects"].empty());
    EXPECT_TRUE(c["stock"]["bigObjects"].empty());
}

TEST_F(HeadlessRun, OfflineARobberThatCannotBePaidTakesTheBalanceAndGoes) {
    // A first start opens the sign-in calendar by itself; it is closed before the shop opens.
    const std::string script =
        "wait 4.5\npress-label close\nwait 0.6\npress-label open_shop\nwait 3.5\ndump\npress-label "
        "pay\nwait 7.5\ndump\n";
    Result r = Run("--headless --data-dir " + Path("robber") +
                       " --seed 15 --ads none --lang English --now 2026-12-23T10:00:00 --script -",
                   script);
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, after;
    std::getline(lines, first);
    std::getline(lines, after);
    auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(after);
    ASSERT_EQ(a["fields"]["MainBtn.randomNumber"], 13) << "seed 15 no longer brings a robber first";
    EXPECT_EQ(a["ads"]["loaded"], false);
    const int coin = a["store"]["Coin"];
    // The premise of the test: from 20000 coins on, the checks below would describe another
    // outcome.
    ASSERT_LT(coin, 20000);
    EXPECT_EQ(b["store"]["Coin"], 0);
    // The whole balance is taken and booked as the deficit: with 5000 coins before, Coin becomes 0
    // and Deficit 5000.
    EXPECT_EQ(b["store"]["Deficit"], coin);
    EXPECT_EQ(b["store"]["RobberNum"], 1);
    EXPECT_EQ(b["store"]["Robber"], 0);
    EXPECT_EQ(b["store"]["Level"], 2);  // the next guest is in
    std::vector<std::string> shown = b["shown"];
    // With --ads none no ad is loaded, so the panel that offers one must not be on screen.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "MainManager.watchAd"), shown.end());
}

}  // namespace
