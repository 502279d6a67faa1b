#pragma once
// The folder that holds everything the game keeps between runs.
#include <optional>
#include <string>

namespace qm {

class DataDir {
public:
    // overridePath (from --data-dir) wins when not empty; otherwise SDL's
    // per-user preference folder for the game. The folder is created with its
    // parents. Returns the absolute path without a trailing slash, or nullopt
    // with *err, one sentence, saying why the folder cannot be used (what this call created is
    // removed again then). *created gets the topmost folder this call created, if any.
    static std::optional<std::string> Resolve(const std::string& overridePath, std::string* err,
                                              std::string* created = nullptr);
};

}  // namespace qm
