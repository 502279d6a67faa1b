// The remote ad selection against a local configuration server on the loopback address.
#include "ads/AdsFixture.h"
#include "ads/ConfigServer.h"
#include "platform/PersistLogCapture.h"

namespace {

// Starts the game against a ConfigServer on a local port, lets it ask for the ad configuration,
// and checks which network ends up in useADType and what was logged meanwhile. StartWith comes
// first, then WaitForReply, and only then are the selection and the warnings judged. Replies that
// differ only in content are rows of a table run by one body; a slow server, a closed port and a
// missing host have tests of their own. AdMob is the outcome expected wherever no usable answer
// arrives.
class RemoteSelection : public AdsTest {
protected:
    void StartWith(ConfigServer& server, const std::string& language, float timeout = 10) {
        StartAsking(server.port, language, timeout);
        // The capture starts after the game has begun asking and before anyone waits for the
        // reply, so it holds the warnings that the reply causes.
        log = std::make_unique<PersistLogCapture>();
    }
    // Counts only warnings that mention the ad configuration, so other warnings of the running
    // game do not disturb the totals. The log must have been set before this is called.
    int Warnings() {
        int n = 0;
        for (auto& l : log->lines)
            n += l.level == qm::Log::Level::Warn && l.text.find("ad configuration") != std::string::npos;
        return n;
    }
    std::unique_ptr<PersistLogCapture> log;
};

// The two Android members name different networks, so the result shows which one was read:
// "Chinese" gives AdMob, while "English" and "Arabic" give Pangle. Both iOS members say AdMob, so
// reading one of them for an English device would fail the test.
const std::string kBoth = R"({"id":"191","game":"Corvane","type_ios_cn":"AdMob","type_android_cn":"AdMob",)"
                          R"("type_ios_en":"AdMob","type_android_en":"穿山甲"})";

struct Case {
    const char* what;
    std::string language;
    // Status and body, and for the last row a third value that has the body sent in pieces.
    Reply reply;
    ADType expected;
    const char* warning;  // the one line logged, or null for none
};

}  // namespace

class RemoteReplies : public RemoteSelection, public ::testing::WithParamInterface<Case> {};

TEST_P(RemoteReplies, SelectTheNetworkAsTheReplySays) {
    const Case& c = GetParam();
    ConfigServer server(c.reply);
    StartWith(server, c.language);
    ASSERT_TRUE(WaitForReply()) << c.what;
    // One request is enough: even a refused or unreadable reply must not have led to a second one
    // by now.
    EXPECT_EQ(server.hits, 1) << c.what;
    JudgeServerConnect* j = JudgeServerConnect::_judgeServerConnect;
    EXPECT_EQ(j->useADType, c.expected) << c.what;
    // Switching on never switches off: AdMob's object stays on, Pangle's joins it when chosen.
    EXPECT_TRUE(j->google->activeSelf()) << c.what;
    EXPECT_EQ(j->pangle->activeSelf(), c.expected == ADType::Pangle) << c.what;
    if (c.warning) {
        EXPECT_EQ(Warnings(), 1) << c.what;
        EXPECT_TRUE(log->Has(qm::Log::Level::Warn, c.warning)) << c.what;
    } else {
        EXPECT_EQ(Warnings(), 0) << c.what;
    }
    // The game went on meanwhile, and keeps going.
    h->Run(5);
    EXPECT_EQ(h->world().activeSceneIndex(), 1) << c.what;
}

// The two huge bodies put 70 * 1024 = 71680 spaces before kBoth. JSON allows leading blanks, so
// without the limit of 65536 they would parse and choose Pangle. The row for status 500 carries
// kBoth for the same reason: its body would choose Pangle if the status were ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteReplies,
    ::testing::Values(
        Case{"English device reads type_android_en", "English", {200, kBoth}, ADType::Pangle, nullptr},
        Case{"Chinese device reads type_android_cn", "Chinese", {200, kBoth}, ADType::Admob, nullptr},
        Case{"Chinese device, Pangle for Chinese",
             "Chinese",
             {200, R"({"game":"Corvane","type_android_cn":"穿山甲","type_android_en":"AdMob"})"},
             ADType::Pangle,
             nullptr},
        Case{"a longer name is not Chinese",
             "Chinese (Taiwan)",
             {200, R"({"game":"Corvane","type_android_cn":"穿山甲","type_android_en":"AdMob"})"},
             ADType::Admob,
             nullptr},
        Case{"Arabic counts as not Chinese", "Arabic", {200, kBoth}, ADType::Pangle, nullptr},
        Case{"another letter case of the game",
             "English",
             {200, R"({"game":"corvane","type_android_en":"穿山甲"})"},
             ADType::Admob,
             "another game"},
        Case{"no game member", "English", {200, R"({"type_android_en":"穿山甲"})"}, ADType::Admob, "another game"},
        Case{"an unknown network name",
             "English",
             {200, R"({"game":"Corvane","type_android_en":"Facebook"})"},
             ADType::Admob,
             nullptr},
        Case{"an empty network name",
             "English",
             {200, R"({"game":"Corvane","type_android_en":""})"},
             ADType::Admob,
             nullptr},
        Case{"the network member missing", "English", {200, R"({"game":"Corvane"})"}, ADType::Admob, nullptr},
        Case{"404", "English", {404, "no such config"}, ADType::Admob, "status 404"},
        Case{"500", "English", {500, kBoth}, ADType::Admob, "status 500"},
        Case{"not JSON", "English", {200, "<html>oops</html>"}, ADType::Admob, "not JSON"},
        Case{"not an object", "English", {200, R"(["Corvane"])"}, ADType::Admob, "not a JSON object"},
        Case{"a member of the wrong type",
             "English",
             {200, R"({"game":"Corvane","type_android_en":7})"},
             ADType::Admob,
             "'type_android_en' is not a string"},
        Case{"a huge body with its length",
             "English",
             {200, std::string(70 * 1024, ' ') + kBoth},
             ADType::Admob,
             "larger than 65536"},
        Case{"a huge body in pieces",
             "English",
             {200, std::string(70 * 1024, ' ') + kBoth, true},
             ADType::Admob,
             "larger than 65536"}));

TEST_F(RemoteSelection, ABodyThatCannotBeReadKeepsTheRecordAndTheSelection) {
    ConfigServer server({200, R"({"game":5})"});
    StartWith(server, "English");
    ASSERT_TRUE(WaitForReply());
    JudgeServerConnect* j = JudgeServerConnect::_judgeServerConnect;
    EXPECT_FALSE(j->requestData.game.has_value());
    EXPECT_EQ(j->useADType, ADType::Admob);
}

TEST_F(RemoteSelection, ASlowServerEndsLikeANetworkErrorWhileTheGameRuns) {
    Reply slow{200, kBoth};
    // The answer comes after 1.5 s and the game gives up after 0.5 s, so the Pangle choice in
    // kBoth arrives too late to count.
    slow.delayMs = 1500;
    ConfigServer server(slow);
    StartWith(server, "English", 0.5f);
    const uint64_t frames = h->world().time().frameCount;
    ASSERT_TRUE(WaitForReply());
    EXPECT_GT(h->world().time().frameCount, frames + 20);  // no frame waited for the server
    EXPECT_EQ(JudgeServerConnect::_judgeServerConnect->useADType, ADType::Admob);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(log->Has(qm::Log::Level::Warn, "in time"));
}

TEST_F(RemoteSelection, NoServerAnsweringGivesAdMob) {
    int port;
    {
        // This server lives only to the end of the block. It supplies a port number on which
        // nobody answers once the game starts.
        ConfigServer gone({200, kBoth});
        port = gone.port;
    }
    // Host and port are set by hand because StartWith needs a server that is still alive.
    Start([port](qm::ads::AdSettings& a) {
        a.configHost = "127.0.0.1";
        a.configPort = port;
    });
    log = std::make_unique<PersistLogCapture>();
    ASSERT_TRUE(WaitForReply());
    EXPECT_EQ(JudgeServerConnect::_judgeServerConnect->useADType, ADType::Admob);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(RemoteSelection, WithoutAHostNothingIsAsked) {
    Start();
    // One frame gives the game the chance to send a request before the test looks for a pending
    // one.
    h->Frame();
    EXPECT_FALSE(JudgeServerConnect::_judgeServerConnect->requestPending());
    h->Boot();
    EXPECT_EQ(JudgeServerConnect::_judgeServerConnect->useADType, ADType::Admob);
    EXPECT_FALSE(JudgeServerConnect::_judgeServerConnect->pangle->activeSelf());
}
