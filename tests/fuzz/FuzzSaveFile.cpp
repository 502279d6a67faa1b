// The stock file's loader on any bytes: the stream, its JSON text and the merge into a record.
// Whatever it is given, it must not crash, and a record it takes over must keep its lists parallel.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/GameData.h"
#include "data/NrbfString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text, err;
    size_t stray = 0;
    // The raw bytes as a JSON text too, so the fuzzer reaches the merge without building a stream.
    const bool stream = NrbfString::Read(bytes, text, &err, &stray);
    if (!stream) text.assign(bytes);
    GameData g;
    g.smallObjects = {1};
    g.smallType = {0};
    g.smallPrice = {100};
    g.smallIncome = {50};
    g.isSmallRepair = {false};
    g.isSmall = {false};
    GameData::MergeReport report;
    if (g.MergeJson(text, &err, &report, size % 2 == 0)) {
        const size_t s = g.smallObjects.size(), b = g.bigObjects.size();
        if (g.smallType.size() != s || g.smallPrice.size() != s || g.smallIncome.size() != s ||
            g.isSmallRepair.size() != s || g.isSmall.size() != s || g.bigType.size() != b || g.bigPrice.size() != b ||
            g.bigIncome.size() != b || g.isBigRepair.size() != b || g.isBig.size() != b)
            std::abort();
        // What was taken over writes back to the same record.
        std::string out;
        GameData again;
        if (!NrbfString::Write(g.ToJson(), out, &err) || !NrbfString::Read(out, text, &err) ||
            !again.MergeJson(text, &err) || !(again == g))
            std::abort();
    }
    return 0;
}
