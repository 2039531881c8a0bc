/*
 * Converts fixed-point decimals to and from text and floats, and rounds them to whole numbers.
 * Input from a float or from text is first split into digit strings for the whole and fraction
 * parts, which one shared helper turns into a count of millionths, rounding half to even. Unusable
 * input yields an empty optional. The conversions out split that count by kScale in integer
 * arithmetic.
 */
#include "core/jet/Decimal.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace core {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Builds units from a sign, a digit string of the whole part and of the fraction part, rounding the fraction
// to six places with halves to even. Empty on overflow.
std::optional<Decimal> FromDigits(bool negative, std::string_view whole, std::string_view frac) {
  // Accumulate as a non-negative magnitude.
  std::uint64_t units = 0;
  const std::uint64_t limit = static_cast<std::uint64_t>(kMax);
  auto push = [&](char c) {
    std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, because unsigned arithmetic would wrap unnoticed: units * 10 + d
    // fits exactly when units <= (limit - d) / 10.
    if (units > (limit - d) / 10) return false;
    units = units * 10 + d;
    return true;
  };
  for (char c : whole)
    if (!push(c)) return std::nullopt;
  for (int i = 0; i < Decimal::kPlaces; ++i)
    if (!push(i < static_cast<int>(frac.size()) ? frac[static_cast<std::size_t>(i)] : '0'))
      return std::nullopt;
  if (frac.size() > static_cast<std::size_t>(Decimal::kPlaces)) {
    std::string_view rest = frac.substr(Decimal::kPlaces);
    bool up = false;
    if (rest[0] > '5') {
      up = true;
    } else if (rest[0] == '5') {
      // A nonzero digit after the 5 makes the rest more than half. On an exact half only an odd
      // count moves up: 0.1234565 stays at 123456 units, 0.1234575 becomes 123458.
      bool tail = rest.find_first_not_of('0', 1) != std::string_view::npos;
      up = tail || (units % 2 == 1);
    }
    if (up) {
      if (units == limit) return std::nullopt;
      ++units;
    }
  }
  std::int64_t signedUnits = static_cast<std::int64_t>(units);
  return Decimal::FromUnits(negative ? -signedUnits : signedUnits);
}

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<Decimal> Decimal::FromFloat(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  // Seven significant digits in exponent form, e.g. "-1.234567e+05"; the C library rounds exactly.
  char buf[32];
  std::snprintf(buf, sizeof(buf), "%.6e", static_cast<double>(value));
  std::string_view s(buf);
  bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  auto e = s.find('e');
  int exponent = std::atoi(buf + (negative ? 1 : 0) + e + 1);
  std::string digits;
  for (char c : s.substr(0, e))
    if (c != '.') digits.push_back(c);  // 7 digits, the point after the first
  // Place the decimal point: exponent + 1 digits belong to the whole part.
  int point = exponent + 1;
  std::string whole, frac;
  if (point <= 0) {
    // Zeros lost to the exponent form are put back: 0.05f prints as 5.000000e-02, so point is -1
    // and frac becomes "05000000".
    frac = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(point));
    frac = digits.substr(static_cast<std::size_t>(point));
  }
  if (whole.size() > 19) return std::nullopt;
  auto d = FromDigits(negative, whole, frac);
  if (d && d->Units() == 0) return Decimal();  // no negative zero
  return d;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Without a dot, npos makes whole the entire text. A second dot lands in frac and fails
  // AllDigits. One side may be empty, so "5." and ".5" both pass.
  auto dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (whole.empty() && frac.empty()) return std::nullopt;
  if (!AllDigits(whole) || !AllDigits(frac)) return std::nullopt;
  while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
  if (whole.size() > 19) return std::nullopt;
  return FromDigits(negative, whole, frac);
}

double Decimal::ToDouble() const {
  // Converting the parts separately keeps the whole part exact, as it stays below 2^53, which
  // _units itself can exceed.
  return static_cast<double>(_units / kScale) +
         static_cast<double>(_units % kScale) / static_cast<double>(kScale);
}

std::int64_t Decimal::RoundToInteger() const {
  std::int64_t whole = _units / kScale;  // truncated toward zero
  std::int64_t rest = _units % kScale;   // same sign as _units
  std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
  // For -3.5, whole is -3 and twice equals kScale; -3 is odd, so the result is -4, while -2.5
  // stays at -2.
  bool away = twice > kScale || (twice == kScale && whole % 2 != 0);
  if (away) whole += _units < 0 ? -1 : 1;
  return whole;
}

std::string Decimal::ToString() const {
  // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude does not fit
  // the signed type.
  std::uint64_t magnitude =
      _units < 0 ? 0 - static_cast<std::uint64_t>(_units) : static_cast<std::uint64_t>(_units);
  std::string out = _units < 0 ? "-" : "";
  out += std::to_string(magnitude / static_cast<std::uint64_t>(kScale));
  std::uint64_t frac = magnitude % static_cast<std::uint64_t>(kScale);
  if (frac != 0) {
    std::string f = std::to_string(frac);
    // Padding restores leading zeros: 1.05 leaves frac 50000, which becomes "050000" and is then
    // trimmed to "05".
    f.insert(0, static_cast<std::size_t>(kPlaces) - f.size(), '0');
    while (f.back() == '0') f.pop_back();
    out += '.';
    out += f;
  }
  return out;
}

}  // namespace core
