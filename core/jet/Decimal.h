#pragma once
// core::Decimal: the decimal number a DecimalJet holds. A signed fixed-point number with six decimal places
// kept in a 64-bit integer of millionths: exact for decimal fractions of up to six places, range about
// +-9.2 million million (+-9 223 372 036 854.775807). It does not remember trailing zeros: 2.60 and 2.6 are
// the same number and both read "2.6".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class Decimal {
 public:
  static constexpr int kPlaces = 6;
  static constexpr std::int64_t kScale = 1'000'000;  // 10^kPlaces

  constexpr Decimal() = default;
  // A whole number. Callers keep it within the range; larger values wrap.
  constexpr explicit Decimal(std::int64_t whole) : _units(whole * kScale) {}

  // The number whose millionths are `units`.
  static constexpr Decimal FromUnits(std::int64_t units) {
    Decimal d;
    d._units = units;
    return d;
  }
  // A float converted as the game converts it: first rounded to 7 significant digits (the digits a 32-bit
  // float is good for, so 0.1f gives exactly 0.1), then to six places, halves to even. Empty for NaN,
  // infinities and values outside the range.
  static std::optional<Decimal> FromFloat(float value);
  // Parses invariant text such as "2.6", "-0.125", "+3"; more than six places are rounded, halves to even.
  // Empty for anything else (exponents, group separators, out of range).
  static std::optional<Decimal> Parse(std::string_view text);

  constexpr std::int64_t Units() const { return _units; }
  double ToDouble() const;
  // The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
  std::int64_t RoundToInteger() const;
  // Invariant text without trailing zeros: "2.6", "-0.5", "3".
  std::string ToString() const;

  friend constexpr bool operator==(Decimal a, Decimal b) = default;
  friend constexpr auto operator<=>(Decimal a, Decimal b) = default;
  friend constexpr Decimal operator+(Decimal a, Decimal b) { return FromUnits(a._units + b._units); }
  friend constexpr Decimal operator-(Decimal a, Decimal b) { return FromUnits(a._units - b._units); }
  constexpr Decimal operator-() const { return FromUnits(-_units); }

 private:
  std::int64_t _units = 0;
};

}  // namespace core
