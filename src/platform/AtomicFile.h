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
    // *code gets the errno behind a failure.
    static bool Write(const std::string& path, std::string_view bytes, std::string* err, int* code = nullptr);
};

// Reads a whole file into out. On failure out is left unchanged and *code holds the errno.
bool ReadFile(const std::string& path, std::string& out, std::string* err = nullptr, int* code = nullptr);

// Files that cannot be read as what they should hold are kept for inspection under
// path.unreadable, or path.unreadable.1, .2, ... when that is taken: nothing set aside is ever
// overwritten. Both return the name used, or an empty string with *err saying why.
std::string MoveAside(const std::string& path, std::string* err);
// Keeps a copy of bytes (the content of path) aside the same way, leaving path in place.
std::string CopyAside(const std::string& path, std::string_view bytes, std::string* err);

}  // namespace qm
