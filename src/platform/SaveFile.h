#pragma once
// A save file the running game writes and reads whole: where it lives, and what this run learnt of it.
#include <optional>
#include <string>

namespace qm {

struct SaveFile {
    std::string folder;  // made by the first save when missing
    std::string path;    // the file itself, inside folder
    // The bytes start-up read, handed to the first load.
    std::optional<std::string> preloaded;
    // The file exists but could not be read: nothing may write over it in this run.
    bool unreadable = false;
};

}  // namespace qm
