#pragma once
// Local date and time; fixed by --now for reproducible runs (then it advances with game time).
#include <cstdint>
#include <optional>
#include <string>

namespace qm {

struct LocalTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalTime&) const = default;
    int64_t ToSeconds() const;  // seconds since 0001-01-01 00:00:00
    static LocalTime FromSeconds(int64_t s);
    // "2026-12-23T10:00:00"
    static std::optional<LocalTime> ParseIso(const std::string& text);
    std::string ToIso() const;
};

class Clock {
public:
    void Fix(LocalTime t) { fixed_ = t; }
    void Unfix() { fixed_.reset(); }
    // Seconds of real time since the clock was fixed, added to the fixed time.
    void SetElapsed(double seconds) { elapsed_ = seconds; }
    LocalTime Now() const;

private:
    std::optional<LocalTime> fixed_;
    double elapsed_ = 0;
};

}  // namespace qm
