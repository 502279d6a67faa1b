// What a frame pays while the ad-configuration request waits for a server that has not answered yet:
// the poll alone, and a whole game frame around it.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ads/JudgeServerConnect.h"
#include "app/GameSession.h"
#include "platform/HttpGet.h"
#include "platform/Log.h"

namespace {

// A loopback port that takes connections and never says a word.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t n = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd_); }
    int port = 0;

private:
    int fd_ = -1;
};

void BM_PollPendingConfigRequest(benchmark::State& state) {
    SilentServer server;
    std::string err;
    auto get = qm::HttpGet::Start("http://127.0.0.1:" + std::to_string(server.port) + "/v1/adconfig/191",
                                  JudgeServerConnect::kMaxReply, 600, &err);
    if (!get) {
        state.SkipWithError(err.c_str());
        return;
    }
    for (int i = 0; i < 50; ++i) get->Poll();  // connected and asked
    for (auto _ : state) benchmark::DoNotOptimize(get->Poll());
    if (get->outcome() != qm::HttpGet::Outcome::Pending) state.SkipWithError("the request ended");
}
BENCHMARK(BM_PollPendingConfigRequest)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameWithPendingConfigRequest(benchmark::State& state) {
    qm::Log::SetSink(qm::Log::Silent());
    SilentServer server;
    GameSession::Config c;
    auto dir = std::filesystem::temp_directory_path() / "quill-bench-adrequest";
    std::filesystem::create_directories(dir);
    c.dataDir = dir.string();
    c.memoryStore = true;
    c.seed = 1;
    c.ads.configHost = "127.0.0.1";
    c.ads.configPort = server.port;
    c.ads.requestTimeout = 60;
    std::string err;
    auto s = GameSession::Create(c, &err);
    for (int i = 0; i < 5 * 60; ++i) s->Step(1.0f / 60.0f);  // into the game scene, the request still out
    for (auto _ : state) s->Step(1.0f / 60.0f);
    if (!JudgeServerConnect::_judgeServerConnect || !JudgeServerConnect::_judgeServerConnect->requestPending())
        state.SkipWithError("the request is not pending");
    qm::Log::SetSink({});
}
BENCHMARK(BM_HomeFrameWithPendingConfigRequest)->Unit(benchmark::kMicrosecond);

}  // namespace
