/*
 * Fetches one http address on a worker thread, so that the game can poll for the result, wait for
 * it or drop it without being held up by the network. Start hands the worker a copy of the request
 * and a state block that both sides hold. The worker parses the address, connects, sends and
 * receives into its own members, and takes the lock only to publish the result. Poll and Wait both
 * go through Collect, which moves the result over once and then keeps it. One deadline, fixed in
 * Start, bounds the worker's socket waits and the game's own waiting.
 */
#include "platform/HttpGet.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace qm {

using Clock = std::chrono::steady_clock;

// Held by a shared_ptr on each side, so it outlives whichever of the game and the worker goes
// first. The result fields are written and read under `m`; `cancel` is atomic because the worker
// reads it between waits without the lock.
struct HttpGet::Shared {
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    Outcome outcome = Outcome::Pending;
    long status = 0;
    std::string body, error;
    std::atomic<bool> cancel{false};
    int wake = -1;  // written to when the game gives the request up, so the worker stops waiting

    // Runs when the last holder lets go, so neither side can write to or poll a descriptor number
    // that has been closed and handed out again.
    ~Shared() {
        if (wake >= 0) close(wake);
    }
};

namespace {

// Checked only while the blank line ending the headers has not arrived, so a server that sends
// headers without end cannot grow the buffer without bound.
constexpr size_t kMaxHead = 64 * 1024;  // status line and headers

struct Target {
    std::string host, port = "80", path = "/";
};

bool ParseUrl(const std::string& url, Target& t, std::string& why) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) {
        why = "only plain http:// addresses can be asked: " + url;
        return false;
    }
    std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    if (slash != std::string::npos) {
        t.path = rest.substr(slash);
        rest.resize(slash);
    }
    // The brackets must be dealt with before looking for a port, since the address itself contains
    // colons: "[::1]:81" gives host "::1" and port "81".
    if (!rest.empty() && rest.front() == '[') {  // [v6 address]:port
        const size_t close = rest.find(']');
        if (close == std::string::npos) {
            why = "bad address " + url;
            return false;
        }
        t.host = rest.substr(1, close - 1);
        rest.erase(0, close + 1);
        if (!rest.empty() && rest.front() == ':') t.port = rest.substr(1);
    } else if (const size_t colon = rest.rfind(':'); colon != std::string::npos) {
        t.host = rest.substr(0, colon);
        t.port = rest.substr(colon + 1);
    } else {
        t.host = rest;
    }
    if (t.host.empty() || t.port.empty()) {
        why = "bad address " + url;
        return false;
    }
    return true;
}

bool EqualNoCase(const std::string& a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    // The casts matter: tolower is undefined for a negative value, which a plain char may hold
    // when the reply has bytes above 127.
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The transfer itself, on the worker. Each wait is bounded by the deadline and broken off when the
// game gives the request up.
class Transfer {
public:
    // Keeps a reference to the shared state, so the thread that runs the transfer must hold its
    // own shared_ptr for as long as this object lives.
    Transfer(HttpGet::Shared& s, size_t maxBody, Clock::time_point deadline)
        : s_(s), maxBody_(maxBody), deadline_(deadline) {}
    ~Transfer() {
        if (fd_ >= 0) close(fd_);
    }

    // Each step records its own failure through Fail and the steps after it are skipped. Asking
    // the server to close the connection is what lets Receive take a close as the end of a reply
    // that states no length.
    void Run(const std::string& url) {
        Target t;
        std::string why;
        if (!ParseUrl(url, t, why)) return Fail(HttpGet::Outcome::NetworkError, why);
        if (!Connect(t)) return;
        const std::string request = "GET " + t.path + " HTTP/1.1\r\nHost: " + t.host + ":" + t.port +
                                    "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
        if (!SendAll(request)) return;
        Receive();
    }

private:
    using Outcome = HttpGet::Outcome;

    void Fail(Outcome o, const std::string& why) {
        outcome_ = o;
        error_ = why;
    }

    // Waits until fd_ is ready for `events`; false (the reason set) on time-out or when given up.
    bool Ready(short events) {
        for (;;) {
            // Worked out afresh on every pass, so that interrupted or early polls use up the same
            // time budget instead of starting it again. Less than a whole millisecond left counts
            // as none.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
            if (left <= 0) {
                Fail(Outcome::TimedOut, "no complete reply in time");
                return false;
            }
            // The second entry is the wake descriptor, so a worker sleeping here notices at once
            // that the game gave up rather than at the end of the poll.
            pollfd p[2] = {{fd_, events, 0}, {s_.wake, POLLIN, 0}};
            // The cap of one second also keeps the value within poll's int argument; with 2500 ms
            // left the loop may go round three times.
            const int n = poll(p, 2, static_cast<int>(std::min<long long>(left, 1000)));
            if (s_.cancel) {
                Fail(Outcome::NetworkError, "given up");
                return false;
            }
            if (n < 0 && errno != EINTR) {
                Fail(Outcome::NetworkError, std::string("poll: ") + std::strerror(errno));
                return false;
            }
            // Errors and hang-ups also show in revents and count as ready: the connect check, send
            // or recv that follows then reports the actual cause.
            if (n > 0 && p[0].revents) return true;
        }
    }

    // Tries the resolved addresses in order and keeps the first that connects. A refused address
    // leads on to the next, but a time-out or a cancel in Ready ends the whole attempt, as the
    // deadline is shared by all of them.
    bool Connect(const Target& t) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        if (int rc = getaddrinfo(t.host.c_str(), t.port.c_str(), &hints, &list); rc != 0) {
            Fail(Outcome::NetworkError, "could not resolve host " + t.host + ": " + gai_strerror(rc));
            return false;
        }
        std::string last = "no address";
        for (addrinfo* a = list; a; a = a->ai_next) {
            // Non-blocking, so that connect, send and recv return at once and the waiting is done
            // in Ready, where the deadline and the cancel are seen.
            fd_ = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd_ < 0) {
                last = std::strerror(errno);
                continue;
            }
            int rc = connect(fd_, a->ai_addr, a->ai_addrlen);
            if (rc != 0 && errno == EINPROGRESS) {
                if (!Ready(POLLOUT)) {
                    freeaddrinfo(list);
                    return false;
                }
                // Being writable only means the attempt has ended, not that it succeeded; the
                // socket's pending error tells which. Putting it into rc and errno lets the code
                // below treat a delayed result like an immediate one.
                int err = 0;
                socklen_t len = sizeof err;
                getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
                rc = err == 0 ? 0 : -1;
                errno = err;
            }
            if (rc == 0) {
                freeaddrinfo(list);
                return true;
            }
            last = std::strerror(errno);
            close(fd_);
            // Reset so that the destructor does not close the same number a second time.
            fd_ = -1;
        }
        freeaddrinfo(list);
        Fail(Outcome::NetworkError, "could not connect to " + t.host + " port " + t.port + ": " + last);
        return false;
    }

    bool SendAll(const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            if (!Ready(POLLOUT)) return false;
            // Without MSG_NOSIGNAL, sending to a connection the server has closed would raise
            // SIGPIPE, which by default ends the whole process. send may take only part of the
            // data, hence the running count.
            const ssize_t n = send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EINTR) continue;
                Fail(Outcome::NetworkError, std::string("send: ") + std::strerror(errno));
                return false;
            }
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // Adds body bytes; false once the body would be larger than allowed.
    bool Append(const char* data, size_t n) {
        // Checked before the bytes are added, so body_ never exceeds the limit; a body of exactly
        // maxBody_ bytes is allowed.
        if (body_.size() + n > maxBody_) {
            Fail(Outcome::TooLarge, "the reply is larger than " + std::to_string(maxBody_) + " bytes");
            return false;
        }
        body_.append(data, n);
        return true;
    }

    // Called after each read until the headers are complete. True with headDone_ still unset means
    // more bytes are needed; false means the transfer has failed.
    bool ReadHead() {
        const size_t end = raw_.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (raw_.size() > kMaxHead) {
                Fail(Outcome::NetworkError, "the reply's headers are too long");
                return false;
            }
            return true;
        }
        const std::string head = raw_.substr(0, end);
        // What stays in raw_ after the blank line is already the start of the body, and ReadBody
        // takes it in the same pass.
        raw_.erase(0, end + 4);
        size_t lineEnd = head.find("\r\n");
        const std::string statusLine = head.substr(0, lineEnd);
        long code = 0;
        // The code is the number after the first space: parsing "HTTP/1.1 200 OK" stops at the
        // space after 200, so the reason text is ignored.
        const size_t sp = statusLine.find(' ');
        if (statusLine.compare(0, 5, "HTTP/") != 0 || sp == std::string::npos ||
            std::from_chars(statusLine.data() + sp + 1, statusLine.data() + statusLine.size(), code).ec !=
                std::errc() ||
            code < 100 || code > 999) {
            Fail(Outcome::NetworkError, "not an HTTP reply");
            return false;
        }
        status_ = code;
        // lineEnd stands on the line break before the next header. For "HTTP/1.1 200 OK\r\nA: 1"
        // it is 15, the line read starts at 17, and as no further break follows, next is npos and
        // the loop ends after that line.
        while (lineEnd != std::string::npos) {
            const size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line =
                head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            lineEnd = next;
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string name = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
            if (EqualNoCase(name, "Content-Length")) {
                uint64_t len = 0;
                if (std::from_chars(value.data(), value.data() + value.size(), len).ec != std::errc()) {
                    Fail(Outcome::NetworkError, "bad Content-Length in the reply");
                    return false;
                }
                length_ = len;
                hasLength_ = true;
            } else if (EqualNoCase(name, "Transfer-Encoding") && value.find("chunked") != std::string::npos) {
                chunked_ = true;
            }
        }
        // Turns down a reply by its stated length before any body is read. With chunked encoding
        // the stated length is ignored, and the limit is applied as the chunks come in.
        if (!chunked_ && hasLength_ && length_ > maxBody_) {
            Fail(Outcome::TooLarge, "the reply is larger than " + std::to_string(maxBody_) + " bytes");
            return false;
        }
        headDone_ = true;
        return true;
    }

    // Takes what it can from raw_ into the body; sets complete_ at the end of the reply.
    bool ReadBody() {
        if (!chunked_) {
            if (!Append(raw_.data(), raw_.size())) return false;
            raw_.clear();
            // Bytes past the stated length are cut off. A length of 0 completes here right after
            // the headers, without waiting for another read.
            if (hasLength_ && body_.size() >= length_) {
                body_.resize(length_);
                complete_ = true;
            }
            return true;
        }
        // Works through as many chunks as raw_ holds and returns true when it runs out. With
        // "5\r\nhello\r\n0\r\n\r\n" it reads size 5, appends "hello", drops the line break after
        // it, then reads size 0 and sets complete_.
        for (;;) {
            if (chunkLeft_ == 0) {
                const size_t eol = raw_.find("\r\n");
                // A size line may be split between two reads; it stays in raw_ until its line
                // break arrives.
                if (eol == std::string::npos) return true;
                if (afterChunk_) {  // the line ending a chunk's data
                    raw_.erase(0, eol + 2);
                    afterChunk_ = false;
                    continue;
                }
                uint64_t size = 0;
                const char* first = raw_.data();
                // Sizes are hexadecimal, so "1a" means 26 bytes. Parsing stops at the first other
                // character, which skips any extension after a semicolon.
                auto r = std::from_chars(first, first + eol, size, 16);
                if (r.ec != std::errc()) {
                    Fail(Outcome::NetworkError, "bad chunk in the reply");
                    return false;
                }
                raw_.erase(0, eol + 2);
                if (size == 0) {
                    complete_ = true;  // trailers, if any, are not needed
                    return true;
                }
                if (size > maxBody_) {
                    Fail(Outcome::TooLarge, "the reply is larger than " + std::to_string(maxBody_) + " bytes");
                    return false;
                }
                chunkLeft_ = size;
            }
            if (raw_.empty()) return true;
            // A chunk may span several reads: chunkLeft_ remembers how much is still owed, and its
            // line break is looked for only once that reaches 0.
            const size_t n = static_cast<size_t>(std::min<uint64_t>(chunkLeft_, raw_.size()));
            if (!Append(raw_.data(), n)) return false;
            raw_.erase(0, n);
            chunkLeft_ -= n;
            if (chunkLeft_ == 0) afterChunk_ = true;
        }
    }

    void Receive() {
        char buf[16 * 1024];
        for (;;) {
            if (!Ready(POLLIN)) return;
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n < 0) {
                if (errno == EAGAIN || errno == EINTR) continue;
                return Fail(Outcome::NetworkError, std::string("recv: ") + std::strerror(errno));
            }
            if (n == 0) {  // the server closed the connection
                // With neither a length nor chunks, the close is the only end mark the reply has.
                // In the other cases a close at this point means that data is missing.
                if (headDone_ && !chunked_ && !hasLength_) complete_ = true;
                if (!complete_)
                    return Fail(Outcome::NetworkError, "the connection closed before the reply was complete");
                break;
            }
            raw_.append(buf, static_cast<size_t>(n));
            if (!headDone_ && !ReadHead()) return;
            if (headDone_ && !ReadBody()) return;
            if (complete_) break;
        }
        outcome_ = Outcome::Done;
    }

public:
    // Failure is the starting state, and only the end of Receive sets Done. After a failure,
    // status_ and body_ may still hold what had arrived by then.
    Outcome outcome_ = Outcome::NetworkError;
    std::string error_ = "no reply";
    long status_ = 0;
    std::string body_;

private:
    HttpGet::Shared& s_;
    size_t maxBody_;
    Clock::time_point deadline_;
    int fd_ = -1;
    std::string raw_;
    bool headDone_ = false, chunked_ = false, hasLength_ = false, complete_ = false, afterChunk_ = false;
    uint64_t length_ = 0, chunkLeft_ = 0;
};

}  // namespace

// Returns null, with the reason in `error` if given, when the request could not be started at all;
// network failures show up later through Poll or Wait.
std::unique_ptr<HttpGet> HttpGet::Start(const std::string& url, size_t maxBody, double timeoutSeconds,
                                        std::string* error) {
    std::unique_ptr<HttpGet> g(new HttpGet());
    auto s = std::make_shared<Shared>();
    s->wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (s->wake < 0) {
        if (error) *error = std::string("could not make a request: ") + std::strerror(errno);
        return nullptr;
    }
    g->shared_ = s;
    // Counted in microseconds so that fractions of a second survive the cast: 2.5 becomes 2500000.
    g->deadline_ = Clock::now() + std::chrono::microseconds(static_cast<long long>(timeoutSeconds * 1e6));
    try {
        // Captures the shared state and the url by value and not the HttpGet itself, which the
        // game may destroy while the worker is still running.
        g->worker_ = std::thread([s, url, maxBody, deadline = g->deadline_] {
            Transfer t(*s, maxBody, deadline);
            t.Run(url);
            // Taken only now that the transfer is over, so Poll never has to wait for the network
            // to get the lock.
            std::lock_guard<std::mutex> lock(s->m);
            s->outcome = t.outcome_;
            s->error = t.outcome_ == Outcome::Done ? "" : t.error_;
            s->status = t.status_;
            s->body = std::move(t.body_);
            s->finished = true;
            s->cv.notify_all();
        });
    } catch (const std::system_error& e) {
        if (error) *error = std::string("could not start the request: ") + e.what();
        // The worker was never started, so the destructor of `g` finds nothing to join and returns
        // at once.
        return nullptr;
    }
    return g;
}

HttpGet::~HttpGet() {
    if (!worker_.joinable()) return;
    bool finished;
    {
        std::lock_guard<std::mutex> lock(shared_->m);
        finished = shared_->finished;
    }
    if (finished) {
        // Brief, since after setting `finished` the worker has only its notify and clean-up left.
        worker_.join();
        return;
    }
    // Given up: the worker stops at its next wait and goes on its own; the game does not wait for it.
    shared_->cancel = true;
    // An eventfd takes writes of exactly eight bytes. The flag is set before the write, so a
    // worker woken by it is sure to see the cancel.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(shared_->wake, &one, sizeof one);
    worker_.detach();
}

// Settles the outcome once: later calls return the same one, and a reply that arrives after a
// time-out was reported is ignored. True means the outcome is no longer Pending.
bool HttpGet::Collect(bool timeUp) {
    if (outcome_ != Outcome::Pending) return true;
    std::lock_guard<std::mutex> lock(shared_->m);
    // Looked at before timeUp, so a reply that is ready when the deadline passes is still
    // delivered.
    if (shared_->finished) {
        outcome_ = shared_->outcome;
        status_ = shared_->status;
        body_ = std::move(shared_->body);
        error_ = shared_->error;
        return true;
    }
    if (!timeUp) return false;
    outcome_ = Outcome::TimedOut;
    error_ = "no complete reply in time";
    return true;
}

HttpGet::Outcome HttpGet::Poll() {
    Collect(Clock::now() >= deadline_);
    return outcome_;
}

HttpGet::Outcome HttpGet::Wait() {
    if (outcome_ == Outcome::Pending) {
        // The inner scope releases the mutex before Collect locks it again; holding it across that
        // call would deadlock. The predicate covers a worker that finished before the wait began,
        // as well as spurious wake-ups.
        std::unique_lock<std::mutex> lock(shared_->m);
        shared_->cv.wait_until(lock, deadline_, [this] { return shared_->finished; });
    }
    // Passing true turns a request still unfinished into TimedOut, so Wait never returns Pending.
    Collect(true);
    return outcome_;
}

}  // namespace qm
