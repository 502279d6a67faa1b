#pragma once
// Whole-file replacement that a crash or power cut cannot leave half written.
#include <string>
#include <string_view>

namespace qm {

class AtomicFile {
public:
    // Writes bytes to path.tmp in the same folder, flushes it to disk, renames
    // it over path and flushes the folder. On failure path keeps its old
    // content, the temporary file is removed and *err says why.
    static bool Write(const std::string& path, std::string_view bytes, std::string* err);
};

// Reads a whole file into out. On failure out is left unchanged.
bool ReadFile(const std::string& path, std::string& out, std::string* err = nullptr);

}  // namespace qm
