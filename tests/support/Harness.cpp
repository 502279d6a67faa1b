/*
 * Owns one game session and the script driver that works on it, and steps both through game time
 * for a test. Start builds the pair from the stored setup and the current folder, so the
 * constructor, Restart and Kill all end in it. Error lines gather over every session of the
 * harness and are judged once, in the destructor.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"

namespace {
std::ostringstream g_out;
}

Harness::Harness(const Setup& s) : setup_(s) {
    if (s.dataDir.empty()) {
        std::random_device rd;
        auto base =
            std::filesystem::temp_directory_path() / ("quill-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(base);
        dir_ = base.string();
        ownDir_ = true;
    } else {
        dir_ = s.dataDir;
    }
    // Quiet, but an error line is kept: unless the test expects it, it fails the test.
    qm::Log::SetSink([this](qm::Log::Level level, std::string_view line) {
        if (level == qm::Log::Level::Error) errors_.emplace_back(line);
    });
    Start();
}

Harness::~Harness() {
    // The driver was given a reference to the session, so it goes first. The log sink, which
    // captures this, is removed only afterwards, so an error logged during the shutdown still
    // counts.
    driver_.reset();
    session_.reset();
    qm::Log::SetSink({});
    for (const std::string& line : errors_) {
        bool expected = false;
        for (const std::string& part : expectedErrors_) expected = expected || line.find(part) != std::string::npos;
        if (!expected) ADD_FAILURE() << "unexpected error line: " << line;
    }
    if (ownDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

void Harness::Start() {
    GameSession::Config c;
    c.dataDir = dir_;
    c.seed = setup_.seed;
    c.deviceLanguage = setup_.language;
    c.now = qm::LocalTime{2026, 12, 23, 10, 0, 0};
    c.screenW = setup_.screenW;
    c.screenH = setup_.screenH;
    c.checkBooks = true;  // a fault is an error line, which fails the test
    // Runs after the defaults, so it can override any of them, and again on each Restart or Kill.
    if (setup_.configure) setup_.configure(c);
    std::string err;
    session_ = GameSession::Create(c, &err);
    if (!session_) throw std::runtime_error("session: " + err);
    // Uses the date left by configure, and leaves a stored value alone when the folder already has
    // one.
    if (setup_.signedInToday && c.now && !session_->store().HasKey("signData"))
        session_->store().SetString("signData", c.now->ToIso());
    driver_ = std::make_unique<ScriptDriver>(
        *session_, [this] { Frame(); }, nullptr, g_out);
}

void Harness::Run(double seconds) {
    long frames = std::lround(seconds * 60.0);
    for (long i = 0; i < frames; ++i) Frame();
}

bool Harness::RunUntil(const std::function<bool()>& done, double timeout) {
    // 5 s gives 300 frames and up to 301 checks, the last one after the final frame.
    long frames = std::lround(timeout * 60.0);
    for (long i = 0; i < frames; ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

::testing::AssertionResult Harness::RunUntil(const State& state, double timeout) {
    if (RunUntil(state.holds, timeout)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waited " << timeout << " s for " << state.name;
}

void Harness::Boot() {
    // Gives up after 600 frames (10 s) without a failure of its own.
    for (int i = 0; i < 600 && world().activeSceneIndex() != 1; ++i) Frame();
    Frame();  // the game scene's first frame: starts run
}

void Harness::Do(const std::string& line) {
    std::string err;
    ASSERT_TRUE(driver_->Execute(line, err)) << line << ": " << err;
}

bool Harness::Try(const std::string& line) {
    std::string err;
    return driver_->Execute(line, err);
}

void Harness::Kill() {
    std::random_device rd;
    const auto copy =
        std::filesystem::temp_directory_path() / ("quill-test-" + std::to_string(rd()) + std::to_string(rd()));
    // Copied while the session still lives, because ending it commits the store. A folder supplied
    // by the test is left in place; the copy is the harness's to delete.
    std::filesystem::copy(dir_, copy, std::filesystem::copy_options::recursive);
    driver_.reset();
    session_.reset();
    if (ownDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    dir_ = copy.string();
    ownDir_ = true;
    Start();
}

void Harness::Restart() {
    driver_.reset();
    session_.reset();
    Start();
}
