#include "core/jet/InvariantText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace core {
namespace {

// Lays out the shortest round-trip digits of `value` in the general form: plain decimal while the decimal
// point falls within max(digits, precision) places and no more than 4 places behind it, otherwise
// "d.dddE+XX".
template <class F>
std::string General(F value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";

  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));  // "-d.dddde+XX"
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  auto e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const int count = static_cast<int>(digits.size());
  const int scale = exponent + 1;  // position of the decimal point after the first digit
  std::string out;
  if (negative) out.push_back('-');
  if (scale > std::max(count, precision) || scale < -3) {
    out.push_back(digits[0]);
    if (count > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    int a = std::abs(exponent);
    if (a < 10) out.push_back('0');
    out += std::to_string(a);
  } else if (scale <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-scale), '0');
    out += digits;
  } else if (scale >= count) {
    out += digits;
    out.append(static_cast<std::size_t>(scale - count), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(scale));
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(scale));
  }
  return out;
}

}  // namespace

std::string InvariantBool(bool value) { return value ? "True" : "False"; }

std::string InvariantInt(std::int64_t value) { return std::to_string(value); }

std::string InvariantUInt(std::uint64_t value) { return std::to_string(value); }

std::string InvariantFloat(float value) { return General(value, 7); }

std::string InvariantDouble(double value) { return General(value, 15); }

}  // namespace core
