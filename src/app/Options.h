#pragma once
// Command-line options of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir;                 // empty: the per-user folder
    std::optional<uint64_t> seed;        // empty: seeded by the system
    std::string lang;                    // empty: the system language
    std::optional<qm::LocalTime> now;    // empty: the real clock
    int screenW = 1080, screenH = 1920;  // headless screen
    int windowW = 540, windowH = 960;    // window
    std::string script;                  // file, "-" for standard input, empty for none
    std::string record;                  // write the game played as a script here, empty for none
    int scriptLinesRead = 0;             // lines of the script read before it runs (its header)
    // Over the shipped ad settings; empty: as the settings file says.
    std::string adFill;  // fill, none or flaky
    std::optional<std::string> adConfigHost;
    std::optional<float> adLength;

    // Returns false with a message naming the bad option.
    static bool Parse(const std::vector<std::string>& args, Options& out, std::string& error);
    static const char* Usage();
    // A recording's first line: "#quillmart-record" and the options its replay starts from.
    static bool IsReplayHeader(const std::string& line);
    // Takes the header's options where the command line `args` gives none; one given in both with
    // another value is refused. `o` is parsed anew from both.
    static bool ApplyReplayHeader(const std::string& line, const std::vector<std::string>& args, Options& o,
                                  std::string& error);
};
