// A game played in the window with --record replays headless to the same saves: the store's entries
// and the stock file's bytes. The played game goes through the window's own event handling (mouse
// events pushed into SDL's queue, under the dummy video driver) with uneven frame lengths, as a
// real display gives them; the replay is the real binary reading the recording.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "cash/Money.h"
#include "data/DataManager.h"
#include "data/Denominations.h"
#include "data/Prefs.h"
#include "data/Save.h"
#include "encounter/MainBtn.h"
#include "platform/Assets.h"
#include "platform/Registry.h"
#include "platform/SqliteStore.h"
#include "platform/ads/SimAdNetwork.h"
#include "platform/sdl/SdlWindow.h"
#include "shell/MainManager.h"

namespace {

namespace fs = std::filesystem;

// What a save folder holds for the player: every store entry, and the stock file's bytes.
struct Saves {
    std::map<std::string, std::string> store;
    std::string stock;
    // Both members count, so a single differing store entry or stock byte makes the EXPECT_EQ and
    // EXPECT_NE checks on two games see a difference.
    bool operator==(const Saves&) const = default;
};

// A file that cannot be opened gives an empty string rather than an error, so callers that need
// the file must check for that themselves.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Saves Read(const fs::path& dir) {
    Saves s;
    // Taken before the store is opened: opening the store can itself write a stock file that was
    // left pending, and the bytes wanted here are those the game left behind.
    s.stock = Slurp(dir / "game_SaveData" / "Quillmart.text");
    std::string why;
    auto store = qm::SqliteStore::Open(dir.string(), &why);
    EXPECT_TRUE(store) << why;
    if (!store) return s;
    for (const auto& k : store->Keys()) {
        auto v = store->Get(k);
        if (!v) continue;
        // Strings are put in quotes so that the type counts too: the number 5 becomes 5 and the
        // text 5 becomes '5', which do not compare equal.
        if (auto* i = std::get_if<int32_t>(&*v))
            s.store[k] = std::to_string(*i);
        else
            s.store[k] = "'" + std::get<std::string>(*v) + "'";
    }
    return s;
}

// Used only in failure messages. The stock appears as a size, so two saves that differ in stock
// bytes alone can read the same here.
std::string Describe(const Saves& s) {
    std::string out;
    for (auto& [k, v] : s.store) out += k + "=" + v + " ";
    return out + "| stock " + std::to_string(s.stock.size()) + " bytes";
}

enum class Goal { Purchase, SaleWithChange, PoliceCall };

class RecordReplay : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a video driver already set in the environment. The replayed
        // binary inherits the variable as well.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("quill-record-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error_code overload reports a failed removal without throwing, so cleaning up cannot
        // turn a finished test into a failure.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Plays one game in the window until the goal is reached; false when it was not within the frames.
    bool Play(uint64_t seed, Goal goal) {
        std::string error;
        auto window = qm::SdlWindow::Create({}, &error);
        if (!window) {
            // A filled skipped_ is how RecordAndReplay tells a machine without video from a game
            // that missed its goal, as both return false.
            skipped_ = "no video driver here: " + error;
            return false;
        }
        GameSession::Config c;
        // The saves get a subfolder of their own; the recording and the replays' folders lie
        // beside it, so Read sees nothing but what this game wrote.
        c.dataDir = (dir_ / "played").string();
        fs::create_directories(c.dataDir);
        // The same seed also starts the jitter generator below, so one seed fixes both the game's
        // draws and the frame lengths it is played with.
        c.seed = seed;
        c.now = qm::LocalTime::ParseIso("2026-12-23T10:00:00");
        c.screenW = window->pixelWidth();
        c.screenH = window->pixelHeight();
        EXPECT_TRUE(c.ads.ReadFile(qm::AssetDir() / "ads.json", error)) << error;
        c.recordPath = Recording();
        auto session = GameSession::Create(c, &error);
        EXPECT_TRUE(session) << error;
        if (!session) return false;
        qm::World& world = session->world();
        // Frame lengths as a display gives them: never quite the same twice.
        std::mt19937 jitter(static_cast<uint32_t>(seed));
        // Seconds per frame, spread around the 0.0167 of a 60 Hz display.
        std::uniform_real_distribution<float> length(0.0152f, 0.0181f);
        long frames = 0;
        // One frame in the order the window gives it: events first, then the current size, then
        // the step, so that input pushed before this call is seen by the frame it runs.
        auto step = [&] {
            window->PollEvents(world);
            world.input().SetScreenSize(window->pixelWidth(), window->pixelHeight());
            // The counter is raised after the test, so frames 0, 97, 194 and so on take 0.034 s,
            // about two ordinary frames.
            session->Step(frames++ % 97 == 0 ? 0.034f : length(jitter));  // now and then a frame is dropped
        };
        std::ostringstream sink;
        ScriptDriver driver(*session, step, nullptr, sink);
        // The driver's presses, moves and releases become SDL events here instead of reaching the
        // game directly. They wait in the queue until the next step polls them.
        driver.SetPointerSink([&](qm::Input::Entry::Kind kind, qm::Vec2 at) {
            // The window gets whole points (here one point is one pixel), as a mouse reports them.
            SDL_Event e{};
            // lround goes to the nearest whole point, halves away from zero: 269.5 becomes 270.
            const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
            if (kind == qm::Input::Entry::Move) {
                e.type = SDL_MOUSEMOTION;
                e.motion.x = x;
                e.motion.y = y;
                // Marks the left button as held during the move, which is what a drag looks like
                // to SDL.
                e.motion.state = SDL_BUTTON_LMASK;
            } else {
                e.type = kind == qm::Input::Entry::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            // SDL copies the event into its queue, so the local one may go out of scope at once.
            SDL_PushEvent(&e);
        });
        // The error text is dropped because a line that fails is an ordinary answer here: the
        // control is not there now, and the loop tries something else.
        auto tryLine = [&](const std::string& line) {
            std::string err;
            return driver.Execute(line, err);
        };
        // The count to beat for Goal::PoliceCall, read before the first action so that only a rise
        // during this game counts.
        const int32_t robbers0 = Prefs::GetInt("RobberNum");
        bool changeDue = false;
        auto stock = [] {
            const GameData& g = Save::Instance->gameData;
            return g.smallObjects.size() + g.bigObjects.size();
        };
        size_t stock0 = 0;
        bool booted = false;
        // Bounds actions, not frames: a single action may run many frames, such as the 30 that
        // follow most button presses.
        for (int action = 0; action < 20000; ++action) {
            // Looked up again in each pass, since these objects may not exist yet while the game
            // is starting; each use below checks for null or relies on a check made before it.
            MainBtn* mb = MainBtn::Instance;
            DataManager* dm = DataManager::Instance;
            MainManager* mm = MainManager::Instance;
            // The starting stock is counted once, the first time Save exists. The purchase goal
            // tests booted before calling stock(), which would otherwise go through a null
            // Save::Instance.
            if (Save::Instance && !booted) {
                booted = true;
                stock0 = stock();
            }
            // Stays set once a buyer has been seen with an amount due. The sale goal then waits
            // for the Dib key to vanish, so it needs both moments: change owed, then change
            // settled.
            if (mb && mb->item == GuestKind::Buyer && Prefs::GetInt("Dib") > 0) changeDue = true;
            // A purchase needs more than a larger stock: the Dib key must be gone too, so play
            // does not stop while the seller is still being paid.
            const bool reached = (goal == Goal::Purchase && booted && stock() > stock0 && !Prefs::HasKey("Dib")) ||
                                 (goal == Goal::SaleWithChange && changeDue && !Prefs::HasKey("Dib")) ||
                                 (goal == Goal::PoliceCall && Prefs::GetInt("RobberNum") > robbers0);
            if (reached) {
                // The driver, step and world still refer to the session, so nothing may use them
                // after this; the function returns at once.
                session.reset();  // commits, and closes the recording
                return true;
            }
            if (session->ads().showing() && tryLine("ad watch")) continue;
            // Pays a seller one piece per pass. The amount owed is read afresh each time, so every
            // tap is chosen against what is still left.
            if (dm && mm && mm->isBuy && dm->ReadDibData() > 0) {
                const int32_t owed = dm->ReadDibData();
                bool paid = false;
                // Keys run from the largest piece down, with kCents in the same order, so the
                // first that fits is the largest usable. With 700 owed, a piece worth 1000 would
                // be passed over and one worth 500 tapped, if the drawer holds it.
                for (size_t i = 0; i < Denominations::kKeys.size() && !paid; ++i) {
                    const std::string& k = Denominations::kKeys[i];
                    paid =
                        Denominations::kCents[i] <= owed && dm->ReadMoneyNumData(k) > 0 && tryLine("tap drawer:" + k);
                }
                // No piece small enough: change the smallest larger one into the next one down.
                for (size_t i = Denominations::kKeys.size() - 1; !paid && i-- > 0;)
                    paid = dm->ReadMoneyNumData(Denominations::kKeys[i]) > 0 &&
                           tryLine("drag drawer:" + Denominations::kKeys[i] + " drawer:" + Denominations::kKeys[i + 1]);
                if (paid) continue;
            }
            // At most one piece of cash is taken per pass; the flag stops the remaining keys from
            // being tried after a tap that worked.
            bool took = false;
            if (auto cash = world.registry().FindTarget("cash"))
                for (const std::string& k : Denominations::kKeys)
                    if (!took && cash(k)) took = tryLine("tap cash:" + k);
            if (took) continue;
            // The order is the priority: labels are tried from the front until one can be pressed,
            // so leftovers of the last encounter go before the guest, and closing or opening the
            // shop comes last.
            std::vector<std::string> labels = {"arrest_collect", "carry_on", "wh_sell", "sell_to_buyer", "wh_back"};
            if (mb && mb->guestPositive && mb->AtCounter()) {
                const bool robber = mb->guestPositive->CompareTag("Robber");
                bool wanted = false;
                if (mb->item == GuestKind::SellerOrThief && Money::Instance && dm)
                    wanted = Money::Instance->finallyMoney <= dm->ReadCoinData();  // a seller the balance can pay
                // A buyer is wanted if the type asked for is in stock, among either the small or
                // the big items.
                if (mb->item == GuestKind::Buyer) {
                    const GameData& g = Save::Instance->gameData;
                    wanted = std::count(g.smallType.begin(), g.smallType.end(), mb->typeNum) > 0 ||
                             std::count(g.bigType.begin(), g.bigType.end(), mb->typeNum) > 0;
                }
                // A robber is reported even if the deal would be possible; anyone else gets a deal
                // if wanted and is refused otherwise, so no guest holds up the game.
                labels.push_back(robber ? "police" : wanted ? "deal" : "refuse");
            }
            labels.insert(labels.end(), {"close", "open_shop"});
            bool pressed = false;
            std::string what;
            for (const std::string& l : labels)
                if (!pressed) {
                    what = l;
                    pressed = tryLine("press-label " + l);
                }
            // Nothing could be pressed, so a single frame passes to let the game move on before
            // the next look.
            if (!pressed) step();
            // A control pressed again while its pop-up comes or goes starts that again: let it settle.
            if (pressed && what != "arrest_collect")
                for (int i = 0; i < 30; ++i) step();
        }
        return false;
    }

    // The recording, replayed headless by the game itself into a fresh folder.
    Saves Replay(const std::string& recording, const std::string& name) {
        const fs::path data = dir_ / name;
        // No seed, clock or screen size is given here: those stand in the first line of the
        // recording.
        const std::string cmd = std::string(QUILL_BINARY) + " --headless --data-dir " + data.string() + " --script " +
                                recording + " > " + (dir_ / "out.txt").string() + " 2> " + (dir_ / "err.txt").string();
        const int status = std::system(cmd.c_str());
        // A failed run is reported with the binary's error output but does not stop the test, so
        // Read still runs on whatever was saved.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir_ / "err.txt");
        return Read(data);
    }

    std::string Recording() const { return (dir_ / "game.txt").string(); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(Recording());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // The stream closes on return, so the file is complete before the caller hands its path to
    // Replay.
    std::string Write(const std::vector<std::string>& lines, const std::string& name) const {
        const std::string path = (dir_ / name).string();
        std::ofstream out(path);
        for (const auto& l : lines) out << l << "\n";
        return path;
    }

    void RecordAndReplay(uint64_t seed, Goal goal) {
        // A skipped game passes this check on purpose, so that the next line can report it as
        // skipped rather than failed.
        ASSERT_TRUE(Play(seed, goal) || !skipped_.empty()) << "the game never got there";
        if (!skipped_.empty()) GTEST_SKIP() << skipped_;
        const Saves played = Read(dir_ / "played");
        // Without this, two games that both wrote no stock file would compare equal on empty
        // bytes.
        ASSERT_FALSE(played.stock.empty());
        const Saves replayed = Replay(Recording(), "replayed");
        EXPECT_EQ(replayed, played) << "played:   " << Describe(played) << "\nreplayed: " << Describe(replayed);

        // The comparison sees a single input lost, or one frame late: the last ones completed the deal.
        std::vector<std::string> lines = Lines();
        ASSERT_GT(lines.size(), 3u);
        EXPECT_EQ(lines[0], "#quillmart-record --seed " + std::to_string(seed) +
                                " --now 2026-12-23T10:00:00 --lang English --screen 540x960 --ads fill --ad-length 5");
        // rfind with position 0 can match only at the start, so this is a prefix test.
        auto isEvent = [](const std::string& l) { return l.rfind("down ", 0) == 0 || l.rfind("up ", 0) == 0; };
        size_t last = lines.size();
        // Walks back to the last press or release. If there is none, last wraps round to the
        // largest size_t and the assertion below fails.
        while (last-- > 0 && !isEvent(lines[last])) {}
        ASSERT_LT(last, lines.size());
        std::vector<std::string> dropped = lines;
        dropped.erase(dropped.begin() + static_cast<long>(last));
        EXPECT_NE(Replay(Write(dropped, "dropped.txt"), "dropped"), played) << "with " << lines[last] << " dropped";

        // One frame later: after the first frame length that followed it.
        size_t frame = last;
        while (frame < lines.size() && lines[frame].rfind("frames ", 0) != 0) ++frame;
        ASSERT_LT(frame, lines.size());
        std::istringstream words(lines[frame].substr(7));
        std::string first, rest, w;
        words >> first;
        for (; words >> w;) rest += " " + w;
        // A run such as 0.0166*3 is split into one 0.0166 that goes before the event and 0.0166*2
        // after it. A run of two leaves a plain 0.0166, without a star.
        if (auto star = first.find('*'); star != std::string::npos) {
            const long n = std::stol(first.substr(star + 1));
            rest = " " + first.substr(0, star) + (n > 2 ? "*" + std::to_string(n - 1) : "") + rest;
            first = first.substr(0, star);
        }
        // Puts the recording together again: what came before the event, what stood between it and
        // its frames line, one frame, the event, then the remaining frames and lines. Total frame
        // time is unchanged; only the event moves.
        std::vector<std::string> late(lines.begin(), lines.begin() + static_cast<long>(last));
        late.insert(late.end(), lines.begin() + static_cast<long>(last) + 1, lines.begin() + static_cast<long>(frame));
        late.push_back("frames " + first);
        late.push_back(lines[last]);
        // Skipped when the line held a single length, as there are no frames left to write.
        if (!rest.empty()) late.push_back("frames" + rest);
        late.insert(late.end(), lines.begin() + static_cast<long>(frame) + 1, lines.end());
        EXPECT_NE(Replay(Write(late, "late.txt"), "late"), played) << "with " << lines[last] << " a frame late";
    }

    fs::path dir_;
    std::string skipped_;
};

TEST_F(RecordReplay, KeysAndWindowSizesAreRecordedAtTheirFrame) {
    std::string error;
    auto window = qm::SdlWindow::Create({}, &error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    GameSession::Config c;
    c.dataDir = (dir_ / "played").string();
    fs::create_directories(c.dataDir);
    c.now = qm::LocalTime::ParseIso("2026-12-23T10:00:00");
    c.screenW = window->pixelWidth();
    c.screenH = window->pixelHeight();
    c.recordPath = Recording();
    {
        // The inner block ends the session, and with it the recording, before the lines are read
        // back.
        auto session = GameSession::Create(c, &error);
        ASSERT_TRUE(session) << error;
        qm::World& world = session->world();
        auto key = [&](SDL_Keycode k) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = k;
            SDL_PushEvent(&e);
        };
        auto frame = [&](float dt) {
            window->PollEvents(world);
            world.input().SetScreenSize(window->pixelWidth(), window->pixelHeight());
            session->Step(dt);
        };
        frame(0.02f);
        // Polled by the next frame, so the new size must be recorded ahead of the two 0.0175
        // frames, which are merged into one entry with *2.
        ASSERT_TRUE(window->SetSize(600, 1000));
        frame(0.0175f);
        frame(0.0175f);
        session->Rest(1.3125);  // the window slept
        key(SDLK_ESCAPE);
        frame(0.016f);
        // Quitting is only requested, so the session can still be stepped and the F11 key after it
        // is recorded too.
        EXPECT_TRUE(world.quitRequested);
        key(SDLK_F11);
        frame(0.02f);
    }
    std::vector<std::string> lines = Lines();
    // The header, the seven lines compared below and the closing frames line make nine. A
    // full-screen size line may come in between, which is why the end is checked through back().
    ASSERT_GE(lines.size(), 9u);
    // Each where it reached the game, before the frame it came in; full screen's size is the display's.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 8),
              (std::vector<std::string>{"frames 0.02", "screen 600x1000", "frames 0.0175*2", "rest 1.3125", "key back",
                                        "frames 0.016", "key fullscreen"}));
    EXPECT_EQ(lines.back(), "frames 0.02");
    // Checks only that the binary accepts these lines and exits with 0; the saves are not compared
    // here.
    const std::string cmd = std::string(QUILL_BINARY) + " --headless --data-dir " + (dir_ / "replayed").string() +
                            " --script " + Recording() + " 2> " + (dir_ / "err.txt").string();
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir_ / "err.txt");
}

// The seed has to lead to the goal within the action limit. If a change to the game's draws
// prevents that, the test fails with "the game never got there".
TEST_F(RecordReplay, APurchaseReplaysToTheSameSaves) { RecordAndReplay(3, Goal::Purchase); }

TEST_F(RecordReplay, ASaleWithChangeReplaysToTheSameSaves) { RecordAndReplay(7, Goal::SaleWithChange); }

TEST_F(RecordReplay, APoliceCallReplaysToTheSameSaves) { RecordAndReplay(7, Goal::PoliceCall); }

}  // namespace
