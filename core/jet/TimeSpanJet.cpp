/*
 * Formats a tick count by splitting it into fraction, days and clock fields with integer
 * arithmetic.
 */
#include "core/jet/TimeSpanJet.h"

#include <cstdio>

namespace core {

template class Jet<TimeSpan>;

std::string TimeSpanText(TimeSpan span) {
  std::int64_t ticks = span.count();
  // The magnitude as unsigned, so the most negative span works too.
  std::uint64_t t = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  constexpr std::uint64_t kSecond = 10'000'000;
  // For 937,845,000,000 ticks the fraction is 5,000,000 and seconds is 93,784; that gives 1 day
  // and 7,384 seconds left, so the text is "1.02:03:04.5000000".
  std::uint64_t fraction = t % kSecond;
  std::uint64_t seconds = t / kSecond;
  std::uint64_t days = seconds / 86400;
  seconds %= 86400;
  char buf[64];
  int n = std::snprintf(buf, sizeof(buf), "%s", ticks < 0 ? "-" : "");
  // n is the write offset for the next part. The longest text (sign, 8 day digits, dot, clock,
  // fraction) has 26 characters, so n stays within the buffer.
  if (days > 0) n += std::snprintf(buf + n, sizeof(buf) - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(
      buf + n, sizeof(buf) - n, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
      static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
  if (fraction > 0)
    std::snprintf(buf + n, sizeof(buf) - n, ".%07llu", static_cast<unsigned long long>(fraction));
  return buf;
}

}  // namespace core
