#pragma once
// The seam through which every save write passes (whole-file replacement and the store's own file
// writes), so tests can make the storage fail or watch replacements land. No hook: nothing happens.
#include <functional>
#include <string>

namespace qm {

enum class FileOp { Open, Read, Write, Sync, Rename, Remove, Replaced };

class FileFaults {
public:
    // Returns the errno the operation on path fails with, or 0 to let it happen. Replaced is only
    // reported (after a file replacement has landed); its answer is ignored.
    using Hook = std::function<int(FileOp op, const std::string& path)>;

    // An empty hook removes it. Main thread only.
    static void Install(Hook hook);
    static int Check(FileOp op, const std::string& path);
};

}  // namespace qm
