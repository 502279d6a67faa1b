/*
 * Reduces the many errno values a failed write can give to a few causes, then gives each cause a
 * phrase that fits inside a longer message.
 */
#include "platform/StorageFault.h"

#include <cerrno>

namespace qm {

StorageFault FaultOfErrno(int code) {
    switch (code) {
        case 0: return StorageFault::None;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return StorageFault::Full;
        case EROFS: return StorageFault::ReadOnly;
        case EACCES:
        case EPERM: return StorageFault::Denied;
        case EBUSY:
        case ETXTBSY:
        case EAGAIN: return StorageFault::Busy;
        default: return StorageFault::IoError;
    }
}

std::string FaultWords(StorageFault fault) {
    switch (fault) {
        case StorageFault::None: return "nothing is wrong";
        case StorageFault::Full: return "the storage is full";
        case StorageFault::ReadOnly: return "the storage is read-only";
        case StorageFault::Denied: return "access is denied";
        case StorageFault::Busy: return "the save is in use by another program";
        case StorageFault::IoError: return "the storage reports an error";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // label above, compilers can warn when a new enumerator has no words.
    return "the storage reports an error";
}

}  // namespace qm
