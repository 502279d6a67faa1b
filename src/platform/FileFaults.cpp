/*
 * Keeps one process-wide hook, created on first use, which Check asks; while it is empty, each
 * operation gets 0.
 */
#include "platform/FileFaults.h"

#include <utility>

namespace qm {

namespace {
FileFaults::Hook& Current() {
    static FileFaults::Hook hook;
    return hook;
}
}  // namespace

void FileFaults::Install(Hook hook) { Current() = std::move(hook); }

int FileFaults::Check(FileOp op, const std::string& path) {
    const Hook& hook = Current();
    return hook ? hook(op, path) : 0;
}

}  // namespace qm
