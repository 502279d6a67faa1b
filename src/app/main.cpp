// Quillmart: the windowed game, or the headless runner driven by a script.
#include <malloc.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    // Pictures are large, short-lived blocks: given back to the system when freed rather than kept
    // in the heap, which would otherwise only grow over scene changes.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
    std::vector<std::string> args(argv + 1, argv + argc);
    Options opts;
    std::string error;
    if (!Options::Parse(args, opts, error)) {
        std::cerr << "quillmart: " << error << "\n" << Options::Usage();
        return 2;
    }
    if (opts.help) {
        std::cout << Options::Usage();
        return 0;
    }
    if (!Runner::CheckScript(opts, &error)) {
        std::cerr << "quillmart: " << error << "\n";
        return 2;
    }
    // A recording starts with the options of the game it holds.
    if (!Runner::ReadScriptHeader(args, opts, &error)) {
        std::cerr << "quillmart: " << error << "\n";
        return 2;
    }
    GameSession::Config config;
    if (!GameSession::ConfigFromOptions(opts, config, &error)) {
        std::cerr << "quillmart: " << error << "\n";
        return 2;
    }
    return opts.headless ? Runner::RunHeadless(opts, config) : Runner::RunWindowed(opts, config);
}
