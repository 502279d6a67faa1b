// Headless runs that ask a configuration server wait for its answer in the frame that asks, so the
// same seed and script give the same bytes however slowly the server answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "ads/ConfigServer.h"

namespace {

namespace fs = std::filesystem;

class RepeatableSelection : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("quill-select-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_ / "assets");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The build's assets with ad settings of our own: the server's port and the request's time limit.
    void AdSettings(int port, double timeout) {
        const fs::path built = fs::path(QUILL_BINARY).parent_path() / "assets";
        for (const auto& e : fs::directory_iterator(built))
            if (e.path().filename() != "ads.json") fs::create_symlink(e.path(), dir_ / "assets" / e.path().filename());
        std::ifstream in(built / "ads.json");
        nlohmann::json a = nlohmann::json::parse(in);
        a["configPort"] = port;
        a["requestTimeout"] = timeout;
        std::ofstream(dir_ / "assets" / "ads.json") << a.dump();
    }
    // One headless run on a fresh folder; what it printed.
    std::string Run(const std::string& script) {
        const std::string data = (dir_ / ("data" + std::to_string(runs_++))).string();
        const std::string scriptPath = (dir_ / "script.txt").string(), out = (dir_ / "out.txt").string();
        std::ofstream(scriptPath) << script;
        const std::string cmd = "QUILL_ASSET_DIR=" + (dir_ / "assets").string() + " " + QUILL_BINARY +
                                " --headless --data-dir " + data +
                                " --seed 5 --lang English --now 2026-12-23T10:00:00 --ad-config-host 127.0.0.1"
                                " --script - < " +
                                scriptPath + " > " + out + " 2> " + (dir_ / "err.txt").string();
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The network named by each dump line.
    static std::vector<std::string> Networks(const std::string& out) {
        std::vector<std::string> v;
        for (auto& d : Dumps(out)) v.push_back(d["ads"]["network"]);
        return v;
    }
    static std::vector<nlohmann::json> Dumps(const std::string& out) {
        std::vector<nlohmann::json> v;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) v.push_back(nlohmann::json::parse(line));
        return v;
    }
    fs::path dir_;
    int runs_ = 0;
};

const std::string kPangle = R"({"game":"Corvane","type_android_cn":"穿山甲","type_android_en":"穿山甲"})";
// Dumps after the first frame, in the game scene, and after the coin offer's video (a first start
// opens the sign-in calendar, closed first).
const std::string kScript =
    "wait 0.02\ndump\nwait 4.5\ndump\npress-label close\nwait 0.6\npress-label coin_offer\nwait 1\n"
    "press-label wh_watch\nad watch\nwait 1\ndump\n";

}  // namespace

TEST_F(RepeatableSelection, ASlowServersAnswerSelectsInTheFrameItIsAskedInEveryRun) {
    Reply slow{200, kPangle};
    slow.delayMs = 2500;  // longer than the runs take to play their script
    ConfigServer server(slow);
    AdSettings(server.port, 10);
    const std::string a = Run(kScript), b = Run(kScript);
    EXPECT_EQ(server.hits, 2);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Networks(a), (std::vector<std::string>{"Pangle", "Pangle", "Pangle"}));
    EXPECT_EQ(Dumps(a).back()["store"]["Coin"], 15000);  // the video was Pangle's, and it paid
}

TEST_F(RepeatableSelection, AServerSlowerThanTheTimeLimitGivesAdMobInEveryRun) {
    Reply late{200, kPangle};
    late.delayMs = 1500;
    ConfigServer server(late);
    AdSettings(server.port, 0.3);
    const std::string a = Run(kScript), b = Run(kScript);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Networks(a), (std::vector<std::string>{"Admob", "Admob", "Admob"}));
}
