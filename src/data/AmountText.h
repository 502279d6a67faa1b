#pragma once
// The two ways the game writes money.
#include <cstdint>
#include <string>

// Plain dollar text of an amount in cents: the double cents * 0.01 in general
// form with at most 15 significant digits, no trailing zeros ("1.5", "26.89",
// "100", "0.05", "-2500").
std::string PlainDollar(int32_t cents);

// Compact display of a dollar value, used for the balance and decoration
// prices: below 1000 the single-precision value in general form (at most 7
// significant digits), from 1000 on three decimals and a magnitude suffix
// ("1.235K", "1.000M", ... "aj"). The value goes through single precision
// first, so the thresholds apply to the rounded value. NaN and infinities come
// back as "NaN", "Infinity" and "-Infinity".
std::string GetStringByNumText(double value);
