#pragma once
// Diagnostic lines for developers; the player never sees them.
#include <functional>
#include <string>
#include <string_view>

namespace qm {

class Log {
public:
    enum class Level { Info, Warn, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(const std::string& line);
    static void Warn(const std::string& line);
    static void Error(const std::string& line);

    // Replaces where lines go; an empty sink restores stderr. Main thread only.
    static void SetSink(Sink sink);
    // A sink that drops everything (headless runs, benchmarks).
    static Sink Silent();

private:
    static void Write(Level level, const std::string& line);
};

}  // namespace qm
