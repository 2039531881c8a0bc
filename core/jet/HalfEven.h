#pragma once
// Rounding of floats to whole numbers as the numeric jets do it: to the nearest integer, halves to the even
// neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2).
#include <cstdint>
#include <optional>

namespace core {

// The rounded value, or empty when `value` is NaN or the result lies outside [min, max].
std::optional<std::int64_t> RoundHalfEven(double value, std::int64_t min, std::int64_t max);

}  // namespace core
