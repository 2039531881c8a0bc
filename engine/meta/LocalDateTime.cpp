/*
 * Takes the current time with its UTC offset and converts such values to and from ISO 8601 text.
 * Writing shifts the instant by the offset and splits the local reading into fields; parsing
 * rebuilds that reading from the fields and subtracts the offset to recover the instant. Text that
 * does not fit gives an empty result.
 */
#include "engine/meta/LocalDateTime.h"

#include <cstdio>
#include <ctime>

namespace engine::meta {

namespace {

// Leaves out untouched unless all count characters exist and are digits.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
  if (pos + count > text.size()) return false;
  int v = 0;
  for (std::size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

LocalDateTime LocalDateTime::Now() {
  LocalDateTime now;
  auto sys = std::chrono::system_clock::now();
  now.Utc = std::chrono::time_point_cast<Ticks>(sys);
  std::time_t t = std::chrono::system_clock::to_time_t(sys);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC, so 10800 becomes 180 minutes.
  now.Offset = std::chrono::minutes(local.tm_gmtoff / 60);
  return now;
}

std::string LocalDateTime::ToIso() const {
  using namespace std::chrono;
  auto local = LocalTime();
  // Rounding down rather than toward zero keeps rest non-negative for times before 1970, so no
  // field below comes out negative.
  auto day = floor<days>(local);
  year_month_day ymd{day};
  auto rest = local - day;  // ticks within the day
  auto h = duration_cast<hours>(rest);
  auto m = duration_cast<minutes>(rest - h);
  auto s = duration_cast<seconds>(rest - h - m);
  auto frac = (rest - h - m - s).count();
  int off = static_cast<int>(Offset.count());
  char sign = off < 0 ? '-' : '+';
  // The sign is removed before the split, so -210 minutes prints as -03:30.
  if (off < 0) off = -off;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02d:%02d",
                static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()), static_cast<int>(m.count()),
                static_cast<int>(s.count()), static_cast<long long>(frac), sign, off / 60, off % 60);
  return buf;
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(std::string_view text) {
  using namespace std::chrono;
  int Y, M, D, h, m, s;
  // The length test must come before the separators are indexed directly.
  if (!Digits(text, 0, 4, Y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, M) ||
      text[7] != '-' || !Digits(text, 8, 2, D) || (text[10] != 'T' && text[10] != ' ') ||
      !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, m) || text[16] != ':' ||
      !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  std::size_t pos = 19;
  std::int64_t frac = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // Digits past the seventh are consumed but dropped, not rounded.
      if (digits < 7) {
        frac = frac * 10 + (text[pos] - '0');
      }
      ++digits;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    // Scales a short fraction to ticks: ".5" gives 5, then six tens make 5000000.
    for (int i = digits; i < 7; ++i) frac *= 10;
  }
  int offset = 0;
  if (pos < text.size()) {
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
      ++pos;
    } else if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && text[pos + 3] == ':') {
      int oh, om;
      if (!Digits(text, pos + 1, 2, oh) || !Digits(text, pos + 4, 2, om) || oh > 23 || om > 59)
        return std::nullopt;
      offset = (oh * 60 + om) * (text[pos] == '-' ? -1 : 1);
      pos += 6;
    } else {
      return std::nullopt;
    }
  }
  if (pos != text.size()) return std::nullopt;
  year_month_day ymd{year(Y), month(static_cast<unsigned>(M)), day(static_cast<unsigned>(D))};
  // Second 60 is accepted as a leap second; the addition below carries it into the next minute.
  if (!ymd.ok() || h > 23 || m > 59 || s > 60) return std::nullopt;
  LocalDateTime out;
  out.Offset = minutes(offset);
  TimePoint local =
      TimePoint(sys_days(ymd).time_since_epoch()) + hours(h) + minutes(m) + seconds(s) + Ticks(frac);
  // 20:35 at +03:00 becomes 17:35 UTC.
  out.Utc = local - out.Offset;
  return out;
}

}  // namespace engine::meta
