/*
 * Answers one fixed GET path with a canned reply whose status, body, delay and chunking the test
 * picks. The constructor binds the port before it starts the listener thread and returns only once
 * the server runs, so port can be used at once. The destructor stops the server first, because the
 * join waits for the listening call to return.
 */
#pragma once
// A local ad-configuration server on 127.0.0.1, on a port of its own, serving one reply.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

struct Reply {
    int status = 200;
    std::string body;
    bool chunked = false;  // sent without a length, in pieces
    int delayMs = 0;
};

class ConfigServer {
public:
    explicit ConfigServer(Reply r) : reply_(std::move(r)) {
        svr_.Get("/v1/adconfig/191", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the delay, so a request still waiting for its reply already shows
            // here.
            ++hits;
            if (reply_.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(reply_.delayMs));
            res.status = reply_.status;
            if (reply_.chunked) {
                // The provider is called after this handler returns, so it shares ownership of a
                // copy. A 10000-byte body goes out as 4096, 4096 and 1808 bytes.
                auto body = std::make_shared<std::string>(reply_.body);
                res.set_chunked_content_provider("application/json", [body](size_t offset, httplib::DataSink& sink) {
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    const size_t n = std::min<size_t>(4096, body->size() - offset);
                    sink.write(body->data() + offset, n);
                    return true;
                });
            } else {
                res.set_content(reply_.body, "application/json");
            }
        });
        port = svr_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { svr_.listen_after_bind(); });
        while (!svr_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        svr_.stop();
        thread_.join();
    }
    int port = 0;
    std::atomic<int> hits{0};

private:
    Reply reply_;
    httplib::Server svr_;
    std::thread thread_;
};
