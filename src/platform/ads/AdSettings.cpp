/*
 * Fills an AdSettings from JSON text and checks the values it accepts. ReadFile loads the file and
 * hands its text to ReadJson, which lays each member it finds over the value already held, so an
 * absent member keeps its default or earlier value. Reading stops at the first bad member, and
 * members taken before it keep their new values. ReadJson's reason is phrased to follow a file
 * name, which ReadFile puts in front.
 */
#include "platform/ads/AdSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qm::ads {

// The match is exact and case-sensitive; an unknown word returns false and leaves out as it was.
bool ParseFill(const std::string& word, Fill& out) {
    if (word == "fill")
        out = Fill::Fill;
    else if (word == "none")
        out = Fill::None;
    else if (word == "flaky")
        out = Fill::Flaky;
    else
        return false;
    return true;
}

const char* FillName(Fill f) {
    switch (f) {
        case Fill::Fill: return "fill";
        case Fill::None: return "none";
        case Fill::Flaky: return "flaky";
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast.
    return "fill";
}

bool ValidHost(const std::string& host) {
    // 253 characters is the longest a DNS name can be in text form.
    if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.') return false;
    for (char c : host) {
        // A colon or slash fails here, so "localhost:5000" is refused: the port has its own
        // setting.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool ValidAdLength(float s) { return std::isfinite(s) && s >= 0.5f && s <= 120.0f; }

bool AdSettings::ReadJson(const std::string& text, std::string& error) {
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    auto str = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) {
            error = std::string("'") + key + "' must be a string";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    auto seconds = [&](const char* key, float& out, float lo, float hi) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        // The range is tested on the double, before it is narrowed to float.
        if (!it->is_number() || !(it->get<double>() >= lo) || !(it->get<double>() <= hi)) {
            std::ostringstream m;
            m << "'" << key << "' must be a number of seconds from " << lo << " to " << hi;
            error = m.str();
            return false;
        }
        out = it->get<float>();
        return true;
    };
    if (!str("admobRewarded", admobRewarded) || !str("admobInterstitial", admobInterstitial) ||
        !str("admobBanner", admobBanner) || !str("pangleRewarded", pangleRewarded) ||
        !str("pangleFullScreen", pangleFullScreen) || !str("pangleBanner", pangleBanner))
        return false;
    // Checked in a copy, so a refused host never replaces the held one. Empty skips ValidHost,
    // which would refuse it, because it is the way to switch the remote selection off.
    std::string host = configHost;
    if (!str("configHost", host)) return false;
    if (!host.empty() && !ValidHost(host)) {
        error = "'configHost' must be a host name or address, got '" + host + "'";
        return false;
    }
    configHost = host;
    if (auto it = j.find("configPort"); it != j.end()) {
        // Compared as 64-bit so that a huge number cannot wrap into range before the test; 5000.0
        // is refused as it is not an integer.
        if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 65535) {
            error = "'configPort' must be a port number from 1 to 65535";
            return false;
        }
        configPort = it->get<int>();
    }
    if (!seconds("adLength", adLength, 0.5f, 120) || !seconds("loadSeconds", loadSeconds, 0, 60) ||
        !seconds("requestTimeout", requestTimeout, 0.1f, 60))
        return false;
    // Starts from the current fill's name, so an absent member parses back to the same value.
    std::string fillWord = FillName(fill);
    if (!str("fill", fillWord)) return false;
    if (!ParseFill(fillWord, fill)) {
        error = "'fill' must be fill, none or flaky, got '" + fillWord + "'";
        return false;
    }
    return true;
}

bool AdSettings::ReadFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the ad settings " + path.string();
        return false;
    }
    std::ostringstream s;
    // An empty file yields empty text, which ReadJson then reports as not a JSON object.
    s << in.rdbuf();
    std::string why;
    if (!ReadJson(s.str(), why)) {
        error = "the ad settings " + path.string() + ": " + why;
        return false;
    }
    return true;
}

}  // namespace qm::ads
