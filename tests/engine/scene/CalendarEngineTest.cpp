#include <gtest/gtest.h>

#include "engine/meta/Calendar.h"
#include "engine/scene/Engine.h"

namespace {

using engine::Calendar;
using engine::meta::LocalDateTime;

LocalDateTime At(const char* iso) { return *LocalDateTime::ParseIso(iso); }

// An engine on its virtual clock carries the calendar along with its frames from the given start,
// so two runs with the same start read the same dates, and puts the system calendar back at the end.
TEST(Calendar, AnEngineWithACalendarStartAdvancesItWithItsFrames) {
  for (int run = 0; run < 2; ++run) {
    engine::EngineConfig cfg;
    cfg.frameTime = 0.5;
    cfg.calendarStart = At("2026-12-31T23:59:00+00:00");
    engine::Engine eng(cfg);
    for (int i = 0; i < 240; ++i) eng.Frame();  // two minutes
    EXPECT_EQ(Calendar::Now().ToIso(), "2027-01-01T00:01:00.0000000+00:00") << "run " << run;
    EXPECT_EQ(Calendar::DayOfYear(Calendar::Now()), 1);
  }
  EXPECT_NE(Calendar::Now().ToIso(), "2027-01-01T00:01:00.0000000+00:00") << "back to the system calendar";
}

}  // namespace
