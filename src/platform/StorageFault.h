#pragma once
// Why the game's saves cannot be written, in the words the player is shown.
#include <string>

namespace qm {

enum class StorageFault { None, Full, ReadOnly, Denied, Busy, IoError };

// The cause behind an errno value; anything unknown reads as an I/O error.
StorageFault FaultOfErrno(int code);
// A few plain words for start-up messages: "the storage is full".
std::string FaultWords(StorageFault fault);

}  // namespace qm
