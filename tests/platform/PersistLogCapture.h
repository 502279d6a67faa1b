/*
 * Installs a log sink on construction that copies each line into a list, and clears it on
 * destruction, so keep one instance alive at a time.
 */
#pragma once
// Collects log lines for the lifetime of a test and restores stderr after.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

class PersistLogCapture {
public:
    struct Line {
        qm::Log::Level level;
        std::string text;
    };

    PersistLogCapture() {
        // The sink holds this object's address, which is why copying is deleted.
        qm::Log::SetSink([this](qm::Log::Level level, std::string_view text) {
            // The view is copied into a string so the entry outlasts the call.
            lines.push_back({level, std::string(text)});
        });
    }
    ~PersistLogCapture() { qm::Log::SetSink(nullptr); }
    PersistLogCapture(const PersistLogCapture&) = delete;
    PersistLogCapture& operator=(const PersistLogCapture&) = delete;

    bool Has(qm::Log::Level level, std::string_view part) const {
        for (const Line& l : lines)
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<Line> lines;
};
