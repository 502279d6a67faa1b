/*
 * Converts between calendar fields and a count of seconds, reads and writes the ISO form, and
 * tells the current local time. Going through the count is what carries elapsed time correctly
 * into minutes, days and years on a fixed clock. The arithmetic follows the Gregorian leap rule
 * and knows no time zones.
 */
#include "platform/Clock.h"

#include <cstdio>
#include <ctime>

namespace qm {

namespace {
bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : d[m - 1];
}
// Year 1 gives 0. For year 5, p is 4 and the result 4 * 365 + 1 = 1461, the extra day being 29
// February of year 4.
int64_t DaysBeforeYear(int y) {
    int64_t p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
}
}  // namespace

int64_t LocalTime::ToSeconds() const {
    int64_t days = DaysBeforeYear(year);
    for (int m = 1; m < month; ++m) days += DaysIn(year, m);
    days += day - 1;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

LocalTime LocalTime::FromSeconds(int64_t s) {
    if (s < 0) s = 0;
    LocalTime t;
    int64_t days = s / 86400, rem = s % 86400;
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    // Dividing by 366 can guess too early a year but not too late a one, so stepping forward
    // suffices: day 365 guesses year 1, then moves to year 2.
    int y = static_cast<int>(days / 366) + 1;
    while (DaysBeforeYear(y + 1) <= days) ++y;
    days -= DaysBeforeYear(y);
    int m = 1;
    while (days >= DaysIn(y, m)) days -= DaysIn(y, m++);
    t.year = y;
    t.month = m;
    t.day = static_cast<int>(days) + 1;
    return t;
}

std::optional<LocalTime> LocalTime::ParseIso(const std::string& text) {
    // Exactly "YYYY-MM-DDTHH:MM:SS": scanf alone would take signs, spaces and short fields.
    static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != sizeof kShape - 1) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    LocalTime t;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                        &t.second, &tail);
    // The shape check proves only digits and separators, so 2026-02-30 gets this far. The month
    // must be tested before DaysIn, which uses it as a table index.
    if (n != 6 || t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysIn(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
        t.minute < 0 || t.second < 0)
        return std::nullopt;
    return t;
}

std::string LocalTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

LocalTime Clock::Now() const {
    // The cast drops fractions, so the time moves in whole seconds.
    if (fixed_) return LocalTime::FromSeconds(fixed_->ToSeconds() + static_cast<int64_t>(elapsed_));
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace qm
