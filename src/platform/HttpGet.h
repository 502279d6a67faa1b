#pragma once
// One plain HTTP GET (no TLS) on a worker thread of its own; Poll() from the frame loop only looks at
// what the worker has got so far, so a poll never waits on the network. A body beyond the size
// limit, or a transfer beyond the time limit, ends the request as a failure.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace qm {

class HttpGet {
public:
    enum class Outcome { Pending, Done, NetworkError, TooLarge, TimedOut };

    // Starts the transfer; null with a reason when it cannot even begin.
    static std::unique_ptr<HttpGet> Start(const std::string& url, size_t maxBody, double timeoutSeconds,
                                          std::string* error);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // The outcome once the transfer has ended; never waits.
    Outcome Poll();
    // Blocks until the transfer has ended, by its reply, an error or its time limit.
    Outcome Wait();
    Outcome outcome() const { return outcome_; }
    long status() const { return status_; }  // HTTP status once Done
    const std::string& body() const { return body_; }
    const std::string& error() const { return error_; }  // why it failed

    struct Shared;  // what the worker and the game both hold

private:
    HttpGet() = default;
    // Takes the worker's result once it is there, or ends the request once its time is up.
    bool Collect(bool timeUp);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    std::chrono::steady_clock::time_point deadline_;
    Outcome outcome_ = Outcome::Pending;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace qm
