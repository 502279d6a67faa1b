/*
 * Turns the words of the command line into an Options and folds in the options held by a
 * recording's first line. Parse walks the words once, checks each value as it meets it and stops
 * at the first bad one with a message in error. A replay goes through IsReplayHeader, then
 * ApplyReplayHeader, which adds the header's words to the caller's and runs Parse over the whole
 * list, so header values pass the same checks as typed ones.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include "app/Recorder.h"
#include "platform/ads/AdSettings.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {
// Sizes the game can open, draw and shoot, refused at start rather than by the first screenshot.
constexpr int kMinScreenSide = 16, kMaxScreenSide = qm::SdlRenderer::kMaxOffscreenSide;
constexpr int kMinWindowSide = qm::SdlWindow::kMinSide, kMaxWindowSide = qm::SdlWindow::kMaxSide;

// Reads "1080x1920" as a = 1080 and b = 1920, splitting at the first x. The outputs are written
// only once both sides pass, so a refused size leaves the caller's defaults alone.
bool ParseSize(const std::string& s, int minSide, int maxSide, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    auto r1 = std::from_chars(s.data(), s.data() + x, a);
    auto r2 = std::from_chars(s.data() + x + 1, s.data() + s.size(), b);
    // from_chars stops at the first character that is no digit, so each side must also end where
    // its text ends: "1080x1920x3" stops at the second x and is refused.
    if (r1.ec != std::errc() || r1.ptr != s.data() + x || r2.ec != std::errc() || r2.ptr != s.data() + s.size())
        return false;
    if (a < minSide || b < minSide || a > maxSide || b > maxSide) return false;
    w = a;
    h = b;
    return true;
}
}  // namespace

// Written by hand: an option added to Parse needs its text here too.
const char* Options::Usage() {
    return "usage: quillmart [--headless] [--data-dir DIR] [--seed N] [--lang NAME] [--now YYYY-MM-DDTHH:MM:SS]\n"
           "                 [--screen WxH] [--window WxH] [--script FILE|-] [--record FILE]\n"
           "                 [--ads fill|none|flaky] [--ad-config-host HOST] [--ad-length S]\n";
}

// Fields are set as their options are met, so a failure can leave o half filled, and options that
// are absent keep what o held before. The program's own name must not be in args, as it would be
// refused as an unknown option.
bool Options::Parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    // Holds option names only: values are stepped over by value() and never counted as repeats.
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Two values for one setting would leave the player guessing which one counts.
        if (!seen.insert(a == "-h" ? "--help" : a).second) {
            error = "option " + a + " is given twice";
            return false;
        }
        // Takes the next word whatever it looks like and moves i past it. The reference a still
        // names the option afterwards, so later messages can use it.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            // An empty folder would read as "not given" and quietly select the per-user folder.
            // Empty --lang, --script and --record values are refused for the same reason.
            if (v.empty()) {
                error = "option --data-dir needs a folder";
                return false;
            }
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint64_t n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            // "12x" leaves r.ptr at the x, and a minus sign or a number beyond 64 bits sets r.ec,
            // so none of them becomes a seed.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || v.empty()) {
                error = "option --seed needs a whole number, got '" + v + "'";
                return false;
            }
            o.seed = n;
        } else if (a == "--lang") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "option --lang needs a language name such as English";
                return false;
            }
            o.lang = v;
        } else if (a == "--now") {
            if (!value(v)) return false;
            auto t = qm::LocalTime::ParseIso(v);
            if (!t) {
                error = "option --now needs a time like 2026-12-23T10:00:00, got '" + v + "'";
                return false;
            }
            o.now = *t;
        } else if (a == "--screen") {
            if (!value(v)) return false;
            if (!ParseSize(v, kMinScreenSide, kMaxScreenSide, o.screenW, o.screenH)) {
                error = "option --screen needs a size like 1080x1920, " + std::to_string(kMinScreenSide) + " to " +
                        std::to_string(kMaxScreenSide) + " pixels a side, got '" + v + "'";
                return false;
            }
        } else if (a == "--window") {
            if (!value(v)) return false;
            if (!ParseSize(v, kMinWindowSide, kMaxWindowSide, o.windowW, o.windowH)) {
                error = "option --window needs a size like 540x960, " + std::to_string(kMinWindowSide) + " to " +
                        std::to_string(kMaxWindowSide) + " pixels a side, got '" + v + "'";
                return false;
            }
        } else if (a == "--script") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "option --script needs a file or -";
                return false;
            }
            o.script = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "option --record needs a file";
                return false;
            }
            o.record = v;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            qm::ads::Fill f;
            if (!qm::ads::ParseFill(v, f)) {
                error = "option --ads needs fill, none or flaky, got '" + v + "'";
                return false;
            }
            // The parsed f only proves the name good. The text is kept, and
            // GameSession::ConfigFromOptions parses it again over the settings file.
            o.adFill = v;
        } else if (a == "--ad-config-host") {
            if (!value(v)) return false;
            if (!qm::ads::ValidHost(v)) {
                error = "option --ad-config-host needs a host name or address, got '" + v + "'";
                return false;
            }
            o.adConfigHost = v;
        } else if (a == "--ad-length") {
            if (!value(v)) return false;
            float secs = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), secs);
            // The range is decided by ValidAdLength, while the message spells out its bounds, so
            // the two must change together.
            if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !qm::ads::ValidAdLength(secs)) {
                error = "option --ad-length needs a number of seconds from 0.5 to 120, got '" + v + "'";
                return false;
            }
            o.adLength = secs;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

bool Options::IsReplayHeader(const std::string& line) {
    const std::string head = Recorder::kHeader;
    // The header word must end the line or be followed by a space, so "#quillmart-recorder" is no
    // header. A line shorter than the word already fails the compare.
    return line.compare(0, head.size(), head) == 0 && (line.size() == head.size() || line[head.size()] == ' ');
}

// Call it only on a line IsReplayHeader accepts, as substr throws on one shorter than the header
// word. On failure o is untouched. An option that GameSession::ReplayOptions writes must be in
// kReplayed, or its recordings are refused.
bool Options::ApplyReplayHeader(const std::string& line, const std::vector<std::string>& args, Options& o,
                                std::string& error) {
    // Only what decides the game played; where its saves go and how it is run stay the caller's.
    static const std::set<std::string> kReplayed = {"--seed", "--now",       "--lang",          "--screen",
                                                    "--ads",  "--ad-length", "--ad-config-host"};
    std::istringstream in(line.substr(std::string(Recorder::kHeader).size()));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    std::vector<std::string> merged = args;
    // Words go in pairs: "--seed 5 --lang" fails at i = 2, where no value follows.
    for (size_t i = 0; i < words.size(); i += 2) {
        if (!kReplayed.count(words[i]) || i + 1 >= words.size()) {
            error = "the recording's header holds '" + words[i] + "', not an option and its value it replays";
            return false;
        }
        // The search is in args, not merged, so an option the header holds twice is added twice
        // and then refused by Parse.
        auto given = std::find(args.begin(), args.end(), words[i]);
        if (given == args.end()) {
            merged.push_back(words[i]);
            merged.push_back(words[i + 1]);
        } else if (given + 1 == args.end() || *(given + 1) != words[i + 1]) {
            // Values are compared as text: --ad-length 5.0 differs from a recorded 5.
            error = "option " + words[i] + " differs from the recording's " + words[i] + " " + words[i + 1];
            return false;
        }
    }
    Options fresh;
    if (!Parse(merged, fresh, error)) {
        error = "the recording's header: " + error;
        return false;
    }
    // No option sets this count, so it would fall back to 0 and the script driver would be told
    // that no line had been read.
    fresh.scriptLinesRead = o.scriptLinesRead;
    o = fresh;
    return true;
}
