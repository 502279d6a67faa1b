#pragma once
// The ad settings of the build: unit and slot identifiers, the configuration host, the simulated
// network's fill and timings. Read from the settings file shipped next to the assets; the command line
// may override some of them.
#include <filesystem>
#include <string>

namespace qm::ads {

// How the simulated networks answer a load.
enum class Fill { Fill, None, Flaky };

struct AdSettings {
    std::string admobRewarded, admobInterstitial, admobBanner;
    std::string pangleRewarded, pangleFullScreen, pangleBanner;
    std::string configHost;  // empty: the remote selection is never asked for
    int configPort = 5000;
    float adLength = 5.0f;         // seconds an ad plays before it counts as watched
    float loadSeconds = 0.5f;      // how long a simulated load takes
    float requestTimeout = 10.0f;  // seconds the configuration request may take
    Fill fill = Fill::Fill;
    // Not from the file: headless runs wait for the configuration reply (or its timeout) in the frame
    // that asks, so the same inputs select the same network whatever the machine's speed.
    bool waitForConfigReply = false;

    // Parses the settings file's JSON over the values already held; false with a reason naming the
    // offending member.
    bool ReadJson(const std::string& text, std::string& error);
    bool ReadFile(const std::filesystem::path& path, std::string& error);
};

bool ParseFill(const std::string& word, Fill& out);
const char* FillName(Fill f);
// A host name or IPv4 address (letters, digits, dots and dashes).
bool ValidHost(const std::string& host);
// Ad lengths the view can show: 0.5 to 120 seconds.
bool ValidAdLength(float seconds);

}  // namespace qm::ads
