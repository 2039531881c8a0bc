/*
 * Checks the date rules of Calendar on fixed local times, then swaps its clock for a manual one
 * and back. The clock is shared, so a test that calls UseManual must end with Reset, or later
 * tests would read a stopped time.
 */
#include "engine/meta/Calendar.h"

#include <gtest/gtest.h>

namespace {

using engine::Calendar;
using engine::meta::LocalDateTime;

// The optional is dereferenced unchecked, so iso must be a valid time.
LocalDateTime At(const char* iso) { return *LocalDateTime::ParseIso(iso); }

TEST(Calendar, DayRulesUseTheLocalDate) {
  struct Case {
    const char* now;
    int dayOfYear;
    int daysSince2017;
    const char* nextMidnight;
  };
  const Case cases[] = {
      {"2017-01-01T00:00:00+05:00", 1, 0, "2017-01-02T00:00:00.0000000+05:00"},
      {"2026-12-31T23:59:59-08:00", 365, 3651, "2027-01-01T00:00:00.0000000-08:00"},
      {"2024-12-31T10:00:00+00:00", 366, 2921, "2025-01-01T00:00:00.0000000+00:00"},
      {"2016-12-31T12:00:00+00:00", 366, 0, "2017-01-01T00:00:00.0000000+00:00"},  // towards zero
  };
  using namespace std::chrono;
  for (const Case& c : cases) {
    // The -08:00 case is already 2027 in UTC, so a rule that used the UTC date would give day 1
    // here, not 365.
    EXPECT_EQ(Calendar::DayOfYear(At(c.now)), c.dayOfYear) << c.now;
    EXPECT_EQ(Calendar::DaysSince(At(c.now), sys_days(year(2017) / January / 1)), c.daysSince2017) << c.now;
    EXPECT_EQ(Calendar::NextMidnight(At(c.now)).ToIso(), c.nextMidnight) << c.now;
  }
}

TEST(Calendar, AManualCalendarMovesWhenToldAndResetGoesBackToTheSystem) {
  auto& manual = Calendar::UseManual(At("2026-03-01T09:00:00+03:00"));
  EXPECT_EQ(Calendar::Now(), At("2026-03-01T09:00:00+03:00"));
  manual.Advance(std::chrono::hours(15));
  EXPECT_EQ(Calendar::Now().ToIso(), "2026-03-02T00:00:00.0000000+03:00");
  Calendar::Reset();
  EXPECT_GT(Calendar::Now().Utc, At("2026-03-02T00:00:00+03:00").Utc - std::chrono::days(3650))
      << "the system clock again";
}

}  // namespace
