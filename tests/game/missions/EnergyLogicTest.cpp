// Energy rules over a record and a moment: charging, refilling by the clock, a clock set backwards.
#include <gtest/gtest.h>

#include <chrono>

#include "game/data/EnergyPrefs_v1.h"
#include "game/missions/EnergyLogic.h"

namespace {

using engine::meta::LocalDateTime;
using game::EnergyLogic;

LocalDateTime At(double seconds) {
  LocalDateTime t = *LocalDateTime::ParseIso("2026-12-24T10:00:00+03:00");
  t.Utc += std::chrono::duration_cast<LocalDateTime::Ticks>(std::chrono::duration<double>(seconds));
  return t;
}

game::EnergySettingsBook Settings() {
  game::EnergySettingsBook s;
  s.MaxEnergy = 5;
  s.SecondsToRefillOne = 600;
  s.DisableToMission = 3;
  return s;
}

TEST(EnergyRules, ConsumingFromAFullBarStartsTheClockOtherwiseKeepsIt) {
  game::EnergyPrefs_v1 r;
  r.CurrentEnergy = 5;
  r.StartingRefillAtTime = At(-10000);
  bool charged = false;
  EXPECT_TRUE(EnergyLogic::Consume(r, Settings(), 10, At(0), charged));
  EXPECT_TRUE(charged);
  EXPECT_EQ(r.CurrentEnergy, 4);
  EXPECT_EQ(r.StartingRefillAtTime, At(0));
  EXPECT_TRUE(EnergyLogic::Consume(r, Settings(), 10, At(100), charged));
  EXPECT_EQ(r.StartingRefillAtTime, At(0));  // not reset by a second run
  r.CurrentEnergy = 0;
  EXPECT_FALSE(EnergyLogic::Consume(r, Settings(), 10, At(200), charged));
  EXPECT_FALSE(charged);
  // New players run for free and keep their energy.
  EXPECT_TRUE(EnergyLogic::Consume(r, Settings(), 3, At(200), charged));
  EXPECT_FALSE(charged);
  EXPECT_EQ(r.CurrentEnergy, 0);
}

TEST(EnergyRules, RefillAddsWholeUnitsAndRestartsTheClock) {
  game::EnergyPrefs_v1 r;
  r.CurrentEnergy = 1;
  r.StartingRefillAtTime = At(0);
  auto v = EnergyLogic::View(r, Settings(), At(300));
  EXPECT_FALSE(EnergyLogic::Refill(r, Settings(), At(300)));
  EXPECT_FLOAT_EQ(v.next01, 0.5f);
  EXPECT_EQ(v.ceiling, 2);
  EXPECT_EQ(v.untilNext, std::chrono::seconds(300));
  EXPECT_TRUE(EnergyLogic::Refill(r, Settings(), At(1500)));  // two and a half intervals
  EXPECT_EQ(r.CurrentEnergy, 3);
  EXPECT_EQ(r.StartingRefillAtTime, At(1500));     // the half interval is lost
  v = EnergyLogic::View(r, Settings(), At(1500));  // the same frame shows a full interval to go
  EXPECT_EQ(v.untilNext, std::chrono::seconds(600));
  EXPECT_FLOAT_EQ(v.next01, 0.0f);
  // Long away: never beyond the maximum, and a full bar shows nothing to wait for.
  EXPECT_TRUE(EnergyLogic::Refill(r, Settings(), At(1e7)));
  EXPECT_EQ(r.CurrentEnergy, 5);
  v = EnergyLogic::View(r, Settings(), At(1e7));
  EXPECT_TRUE(v.fully);
  EXPECT_EQ(v.ceiling, 5);
  EXPECT_EQ(v.untilNext, core::TimeSpan(0));
  // A fresh record (no start time) fills at once.
  game::EnergyPrefs_v1 fresh;
  EXPECT_TRUE(EnergyLogic::Refill(fresh, Settings(), At(0)));
  EXPECT_EQ(fresh.CurrentEnergy, 5);
}

TEST(EnergyRules, AClockSetBackwardsAddsNothing) {
  game::EnergyPrefs_v1 r;
  r.CurrentEnergy = 2;
  r.StartingRefillAtTime = At(0);
  EXPECT_FALSE(EnergyLogic::Refill(r, Settings(), At(-3600)));
  EXPECT_EQ(r.CurrentEnergy, 2);
  const auto v = EnergyLogic::View(r, Settings(), At(-3600));
  EXPECT_EQ(v.untilNext, std::chrono::seconds(4200));  // more than one interval
  EXPECT_FLOAT_EQ(v.next01, 0.0f);
}

TEST(EnergyRules, TimeLeftRoundsHalvesToEven) {
  game::EnergyPrefs_v1 r;
  r.CurrentEnergy = 1;
  r.StartingRefillAtTime = At(0);
  EXPECT_EQ(EnergyLogic::View(r, Settings(), At(0.5)).untilNext, std::chrono::seconds(600));
  EXPECT_EQ(EnergyLogic::View(r, Settings(), At(1.5)).untilNext, std::chrono::seconds(598));
}

}  // namespace
