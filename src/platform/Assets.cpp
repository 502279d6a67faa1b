/*
 * Resolves the asset folder by trying three places in turn, without checking that the first or
 * last exists.
 */
#include "platform/Assets.h"

#include <cstdlib>
#include <system_error>

namespace qm {

std::filesystem::path AssetDir() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("QUILL_ASSET_DIR"); env && *env) return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return QUILL_DEFAULT_ASSET_DIR;
}

}  // namespace qm
