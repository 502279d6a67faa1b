#pragma once
// Saturating arithmetic on money (int32_t cents): results clamp to the 32-bit
// bounds instead of wrapping, so a runaway balance stays a valid amount.
#include <cstdint>
#include <limits>

inline constexpr int32_t ClampToMoney(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

inline constexpr int32_t SatAdd(int32_t a, int32_t b) { return ClampToMoney(static_cast<int64_t>(a) + b); }

inline constexpr int32_t SatSub(int32_t a, int32_t b) { return ClampToMoney(static_cast<int64_t>(a) - b); }

inline constexpr int32_t SatMul(int32_t a, int32_t b) { return ClampToMoney(static_cast<int64_t>(a) * b); }
