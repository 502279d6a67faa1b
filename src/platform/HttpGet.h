#pragma once
// One plain HTTP GET through libcurl's multi interface, advanced by Poll() from the frame loop: a poll
// never waits on the network. A body beyond the size limit, or a transfer beyond the time limit, ends
// the request as a failure.
#include <cstddef>
#include <memory>
#include <string>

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

    // Does whatever the transfer can do without waiting; the outcome once it has ended.
    Outcome Poll();
    // Blocks until the transfer has ended, by its reply, an error or its time limit.
    Outcome Wait();
    Outcome outcome() const { return outcome_; }
    long status() const { return status_; }  // HTTP status once Done
    const std::string& body() const { return body_; }
    const std::string& error() const { return error_; }  // why it failed

private:
    HttpGet() = default;
    static size_t Write(char* data, size_t size, size_t count, void* self);

    void* multi_ = nullptr;
    void* easy_ = nullptr;
    size_t maxBody_ = 0;
    bool overflow_ = false;
    Outcome outcome_ = Outcome::Pending;
    long status_ = 0;
    std::string body_;
    std::string error_;
    char errorBuffer_[256] = {};
};

}  // namespace qm
