#pragma once
// The number conventions of the score texts: nearest integer with halves to even, truncation,
// two-decimal rounding with halves to even, and floats in their shortest decimal form.
#include <string>

namespace scoring {

/// Nearest integer, halves to the even neighbour (2.5 → 2, 3.5 → 4). Both conversions stop at
/// the 32-bit limits (NaN gives 0): tuning values are floats and may be huge.
int nearestEven(double value);
/// Drops the fraction (toward zero).
int truncate(double value);
/// Two decimals, halves to even at the second decimal (0.125 → 0.12, 0.375 → 0.38).
float roundTo2Decimals(float value);
/// Shortest text that reads back as the same float ("2.35", "3", "0.12").
std::string shortestFloat(float value);

} // namespace scoring
