/*
 * Sends each log line to the one installed sink, or to stderr while none is set.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace qm {

namespace {

Log::Sink& CurrentSink() {
    // Built on first use, so logging also works during static initialisation.
    static Log::Sink sink;
    return sink;
}

void WriteToStderr(Log::Level level, std::string_view line) {
    const char* prefix = level == Log::Level::Warn ? "warning: " : level == Log::Level::Error ? "error: " : "";
    // A string_view need not end in a null byte, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

}  // namespace

void Log::Info(const std::string& line) { Write(Level::Info, line); }
void Log::Warn(const std::string& line) { Write(Level::Warn, line); }
void Log::Error(const std::string& line) { Write(Level::Error, line); }

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

Log::Sink Log::Silent() {
    // This sink is callable, unlike an empty one, which would bring stderr back.
    return [](Level, std::string_view) {};
}

void Log::Write(Level level, const std::string& line) {
    const Sink& sink = CurrentSink();
    if (sink)
        sink(level, line);
    else
        WriteToStderr(level, line);
}

}  // namespace qm
