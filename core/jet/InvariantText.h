#pragma once
// Culture-invariant text forms of numbers and booleans, as the game shows and logs them:
// "True"/"False"; integers in plain decimal; floating-point numbers with the shortest digits that read back
// to the same value ("2.5", "0.1", "-3"), in exponent form when the number is large or small ("1E+15",
// "1E-05"; from 1E+07 on for 32-bit floats unless all digits are significant, e.g. "16777216"), "NaN",
// "Infinity",
// "-Infinity". Both zeros read "0".
#include <cstdint>
#include <string>
#include <type_traits>

namespace core {

std::string InvariantBool(bool value);
std::string InvariantInt(std::int64_t value);
std::string InvariantUInt(std::uint64_t value);
std::string InvariantFloat(float value);
std::string InvariantDouble(double value);

// The invariant text of any arithmetic value (bool, integer or floating point).
template <class T>
requires std::is_arithmetic_v<T> std::string ToInvariantText(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return InvariantBool(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if constexpr (sizeof(T) <= sizeof(float))
      return InvariantFloat(static_cast<float>(value));
    else
      return InvariantDouble(static_cast<double>(value));
  } else if constexpr (std::is_signed_v<T>) {
    return InvariantInt(static_cast<std::int64_t>(value));
  } else {
    return InvariantUInt(static_cast<std::uint64_t>(value));
  }
}

}  // namespace core
