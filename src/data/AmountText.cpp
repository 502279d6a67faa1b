#include "data/AmountText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// A non-negative decimal number as digits d0 d1 d2 ... with the point after
// `point` digits (point may be zero or negative for values below 1).
struct Decimal {
    std::string digits;
    int point = 0;
};

// Exactly or to `significant` digits (round to nearest), via to_chars, which
// ignores the locale.
Decimal ToDecimal(double magnitude, int significant) {
    std::array<char, 192> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific, significant - 1);
    const std::string text(buf.data(), res.ptr);
    const auto e = text.find('e');
    Decimal d;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    d.point = std::stoi(text.substr(e + 1)) + 1;
    return d;
}

// Keep `keep` leading digits, rounding half away from zero on the magnitude.
void RoundHalfAway(Decimal& d, int keep) {
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (static_cast<size_t>(keep) >= d.digits.size()) {
        d.digits.append(keep - d.digits.size(), '0');
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (!up) return;
    int i = keep - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
}

bool AllZero(const std::string& s) { return s.find_first_not_of('0') == std::string::npos; }

// Double to single precision as the hardware rounds it, without the undefined
// behaviour of converting an out-of-range double.
float ToSingle(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // max + half an ulp
    const double m = std::fabs(v);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    if (m >= kRoundsToInfinity) return v > 0 ? kInf : -kInf;
    if (m > kMax) return v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

// General form of a single: at most 7 significant digits, no trailing zeros,
// exponent form ("1E+07", "1E-05") outside the range that reads as plain digits.
std::string GeneralSingle(float a) {
    if (a == 0) return "0";
    // Exact digits of the float, so halves round away from zero.
    Decimal d = ToDecimal(std::fabs(static_cast<double>(a)), 120);
    RoundHalfAway(d, 7);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();

    std::string out = a < 0 ? "-" : "";
    const int exponent = d.point - 1;
    if (exponent < -4 || exponent >= 7) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
        const int e = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (e < 10) out += '0';
        out += std::to_string(e);
        return out;
    }
    if (d.point <= 0) {
        out += "0." + std::string(-d.point, '0') + d.digits;
    } else if (static_cast<size_t>(d.point) >= d.digits.size()) {
        out += d.digits + std::string(d.point - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, d.point) + '.' + d.digits.substr(d.point);
    }
    return out;
}

// Exactly three decimals, rounded half away from zero. The value is first cut
// to 15 significant digits, as the old runtime did, so 1.2345 (stored a hair
// below) still rounds up to 1.235.
std::string Fixed3(double x) {
    Decimal d = ToDecimal(std::fabs(x), 15);
    if (d.point < 1) {
        d.digits.insert(0, 1 - d.point, '0');
        d.point = 1;
    }
    RoundHalfAway(d, d.point + 3);
    std::string out = (x < 0 && !AllZero(d.digits)) ? "-" : "";
    out += d.digits.substr(0, d.point) + '.' + d.digits.substr(d.point);
    return out;
}

struct Scale {
    double below;
    double divisor;
    const char* suffix;
};

constexpr std::array<Scale, 14> kScales = {{
    {1e6, 1e3, "K"},
    {1e9, 1e6, "M"},
    {1e12, 1e9, "B"},
    {1e15, 1e12, "T"},
    {1e18, 1e15, "aa"},
    {1e21, 1e18, "ab"},
    {1e24, 1e21, "ac"},
    {1e27, 1e24, "ad"},
    {1e30, 1e27, "ae"},
    {1e33, 1e30, "af"},
    {1e36, 1e33, "ag"},
    {1e39, 1e36, "ah"},
    {1e42, 1e39, "ai"},
    {std::numeric_limits<double>::infinity(), 1e42, "aj"},
}};

}  // namespace

std::string PlainDollar(int32_t cents) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), cents * 0.01, std::chars_format::general, 15);
    return std::string(buf.data(), res.ptr);
}

std::string GetStringByNumText(double value) {
    if (std::isnan(value)) return "NaN";
    const float a = ToSingle(value);
    if (std::isinf(a)) return a > 0 ? "Infinity" : "-Infinity";
    const double b = a;
    if (b < 1000) return GeneralSingle(a);
    for (const Scale& s : kScales)
        if (b < s.below) return Fixed3(b / s.divisor) + s.suffix;
    return Fixed3(b / kScales.back().divisor) + kScales.back().suffix;  // not reached: the last row is unbounded
}
