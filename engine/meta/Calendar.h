#pragma once
// The date and time of day as the game reads them (energy refills, daily missions and rewards,
// video limits, time stamps in logs of events). Nothing reads the wall clock's date behind the
// calendar's back: tests set a manual calendar and move it across midnight or a year's end;
// headless runs follow the engine's frame clock from a fixed start, so a bot's runs repeat.
//
// One calendar is installed for the process (the system's by default); main thread only.
#include <chrono>
#include <memory>

#include "engine/base/Time.h"
#include "engine/meta/LocalDateTime.h"

namespace engine {

// A source of the local date and time.
class ICalendar {
 public:
  virtual ~ICalendar() = default;
  virtual meta::LocalDateTime Now() = 0;
};

// The machine's wall clock and time zone.
class SystemCalendar final : public ICalendar {
 public:
  meta::LocalDateTime Now() override { return meta::LocalDateTime::Now(); }
};

// A calendar that moves only when told to (tests).
class ManualCalendar final : public ICalendar {
 public:
  explicit ManualCalendar(meta::LocalDateTime now = {}) : _now(now) {}
  meta::LocalDateTime Now() override { return _now; }
  void Set(const meta::LocalDateTime& now) { _now = now; }
  void Advance(std::chrono::seconds by) { _now.Utc += by; }

 private:
  meta::LocalDateTime _now;
};

// `start` plus the seconds `clock` advanced since the calendar was made (headless and offscreen
// runs on a virtual clock). The clock must outlive the calendar.
class ClockCalendar final : public ICalendar {
 public:
  ClockCalendar(meta::LocalDateTime start, IClock& clock);
  meta::LocalDateTime Now() override;

 private:
  meta::LocalDateTime _start;
  IClock* _clock;
  double _startSeconds;
};

struct Calendar {
  // Now, from the installed calendar.
  static meta::LocalDateTime Now();
  // Installs `calendar` for the whole process; null puts the system calendar back.
  static void Use(std::shared_ptr<ICalendar> calendar);
  // Installs a manual calendar at `now` and returns it to move it.
  static ManualCalendar& UseManual(const meta::LocalDateTime& now);
  // Back to the system calendar (part of the engine's state reset).
  static void Reset() { Use(nullptr); }

  // Date rules, on the local date of `now`.
  // The local day `now` falls on.
  static std::chrono::sys_days LocalDay(const meta::LocalDateTime& now);
  // 1 for the first of January, up to 366.
  static int DayOfYear(const meta::LocalDateTime& now);
  // Whole days from 00:00 local time of `day` to `now`, counted towards zero.
  static int DaysSince(const meta::LocalDateTime& now, std::chrono::sys_days day);
  // The next local midnight after `now`, in the offset of `now`.
  static meta::LocalDateTime NextMidnight(const meta::LocalDateTime& now);
};

}  // namespace engine
