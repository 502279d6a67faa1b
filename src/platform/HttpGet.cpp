#include "platform/HttpGet.h"

#include <curl/curl.h>

namespace qm {

namespace {
bool GlobalInit() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}
}  // namespace

std::unique_ptr<HttpGet> HttpGet::Start(const std::string& url, size_t maxBody, double timeoutSeconds,
                                        std::string* error) {
    if (!GlobalInit()) {
        if (error) *error = "libcurl could not start";
        return nullptr;
    }
    std::unique_ptr<HttpGet> g(new HttpGet());
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    g->easy_ = easy;
    g->multi_ = multi;
    if (!easy || !multi) {
        if (error) *error = "libcurl could not make a request";
        return nullptr;
    }
    g->maxBody_ = maxBody;
    const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpGet::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, g.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, g->errorBuffer_);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        if (error) *error = "libcurl could not queue the request";
        return nullptr;
    }
    return g;
}

HttpGet::~HttpGet() {
    if (multi_ && easy_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

size_t HttpGet::Write(char* data, size_t size, size_t count, void* self) {
    auto* g = static_cast<HttpGet*>(self);
    const size_t n = size * count;
    if (g->body_.size() + n > g->maxBody_) {
        g->overflow_ = true;
        return 0;  // ends the transfer
    }
    g->body_.append(data, n);
    return n;
}

HttpGet::Outcome HttpGet::Poll() {
    if (outcome_ != Outcome::Pending) return outcome_;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
        outcome_ = Outcome::NetworkError;
        error_ = "libcurl failed";
        return outcome_;
    }
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        const CURLcode rc = m->data.result;
        if (rc == CURLE_OK) {
            curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status_);
            outcome_ = Outcome::Done;
        } else if (overflow_ || rc == CURLE_FILESIZE_EXCEEDED) {
            outcome_ = Outcome::TooLarge;
            error_ = "the reply is larger than " + std::to_string(maxBody_) + " bytes";
        } else if (rc == CURLE_OPERATION_TIMEDOUT) {
            outcome_ = Outcome::TimedOut;
            error_ = "no complete reply in time";
        } else {
            outcome_ = Outcome::NetworkError;
            error_ = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(rc);
        }
    }
    return outcome_;
}

HttpGet::Outcome HttpGet::Wait() {
    while (Poll() == Outcome::Pending) {
        // Sleeps until the socket has something or a short while has passed; the transfer's own time
        // limit ends the loop.
        if (curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 100, nullptr) != CURLM_OK) {
            outcome_ = Outcome::NetworkError;
            error_ = "libcurl failed";
        }
    }
    return outcome_;
}

}  // namespace qm
