#include "core/jet/HalfEven.h"

#include <cmath>

namespace core {

std::optional<std::int64_t> RoundHalfEven(double value, std::int64_t min, std::int64_t max) {
  if (std::isnan(value)) return std::nullopt;
  double lower = std::floor(value);
  double diff = value - lower;
  double r = lower;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0)) r = lower + 1;
  // Both bounds are checked in double: min is exact (a power of two or small), max + 1 is exact for int64.
  if (!(r >= static_cast<double>(min)) || !(r < static_cast<double>(max) + 1.0)) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

}  // namespace core
