/*
 * Answers the current local time from one installed calendar, or from the system when none is
 * installed, and does day arithmetic on such times. The date rules depend only on the time passed
 * in, so a caller can take one reading and use it for several.
 */
#include "engine/meta/Calendar.h"

namespace engine {
namespace {

std::shared_ptr<ICalendar>& Installed() {
  static std::shared_ptr<ICalendar> calendar;
  return calendar;
}

}  // namespace

ClockCalendar::ClockCalendar(meta::LocalDateTime start, IClock& clock)
    : _start(start), _clock(&clock), _startSeconds(clock.Seconds()) {}

meta::LocalDateTime ClockCalendar::Now() {
  meta::LocalDateTime now = _start;
  const double elapsed = _clock->Seconds() - _startSeconds;
  now.Utc += std::chrono::duration_cast<meta::LocalDateTime::Ticks>(std::chrono::duration<double>(elapsed));
  return now;
}

meta::LocalDateTime Calendar::Now() {
  auto& c = Installed();
  return c ? c->Now() : meta::LocalDateTime::Now();
}

void Calendar::Use(std::shared_ptr<ICalendar> calendar) { Installed() = std::move(calendar); }

ManualCalendar& Calendar::UseManual(const meta::LocalDateTime& now) {
  auto manual = std::make_shared<ManualCalendar>(now);
  ManualCalendar& ref = *manual;
  Use(std::move(manual));
  // The installed pointer is the only owner, so the reference dies with the next Use or Reset.
  return ref;
}

std::chrono::sys_days Calendar::LocalDay(const meta::LocalDateTime& now) {
  return std::chrono::floor<std::chrono::days>(now.LocalTime());
}

int Calendar::DayOfYear(const meta::LocalDateTime& now) {
  using namespace std::chrono;
  const sys_days day = LocalDay(now);
  const year_month_day ymd(day);
  return static_cast<int>((day - sys_days(ymd.year() / January / 1)).count()) + 1;
}

int Calendar::DaysSince(const meta::LocalDateTime& now, std::chrono::sys_days day) {
  using namespace std::chrono;
  // The cast drops the fraction: 36 hours after `day` gives 1, and 12 hours before it gives 0.
  return static_cast<int>(duration_cast<days>(now.LocalTime() - day).count());
}

meta::LocalDateTime Calendar::NextMidnight(const meta::LocalDateTime& now) {
  meta::LocalDateTime next = now;
  const auto midnight = meta::LocalDateTime::TimePoint(LocalDay(now) + std::chrono::days(1));
  // Exactly at midnight this is the following one. With an offset of +2 hours, local 00:00 is
  // stored as 22:00 UTC of the day before.
  next.Utc = midnight - now.Offset;
  return next;
}

}  // namespace engine
