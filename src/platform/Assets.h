#pragma once
// Where run-time assets (generated sounds and music) are read from.
#include <filesystem>

namespace qm {

// $QUILL_ASSET_DIR if set; otherwise the "assets" directory beside the running
// executable if there is one; otherwise the build's own asset directory.
std::filesystem::path AssetDir();

}  // namespace qm
