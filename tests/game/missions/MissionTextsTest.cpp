/*
 * Checks the texts, icons and shown targets derived from a mission, the defaults of a mission
 * without tasks, and the reduced rewards for repeated missions. The text tests replace the global
 * localizer with a small table, so the expected strings depend only on this file. An unknown key
 * comes back unchanged, which makes a missing translation visible in the result.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/lang/LangConverter.h"
#include "game/missions/MissionTexts.h"
#include "game/missions/MissionsHelper.h"

using namespace game;

namespace {

class MissionTextsTest : public ::testing::Test {
 protected:
  // LocalizeFunc() hands out a reference to a shared function, so the old one is kept and must be
  // put back before `texts` is destroyed.
  void SetUp() override {
    saved = core::LangConverter::LocalizeFunc();
    core::LangConverter::LocalizeFunc() = [this](const std::string& key) {
      auto it = texts.find(key);
      return it == texts.end() ? key : it->second;
    };
  }
  void TearDown() override { core::LangConverter::LocalizeFunc() = saved; }
  std::map<std::string, std::string> texts = {
      {"Brief", "Kill <H>#1</H> with #2 now."}, {"End", "Good luck."},       {"ShortKillNZombies", "Kill zombies"},
      {"ShortKillNZombiesUseZWeapon", "Kill with #1"}, {"Revolver", "revolver"}, {"ShortRunToCar", "Reach the car"},
      {"ShortKillNZombiesZType", "Destroy #1"},     {"Barrel", "barrels"}};
  core::LangConverter::Func saved;
};

// #1 becomes the needed number and #2 the quoted weapon name, each in colour, and the H markers
// turn into the same colour. The end text is appended after a space. The weapon stays "Revolver"
// here although the table holds "revolver".
TEST_F(MissionTextsTest, TheBriefingHighlightsMarkersAndNumbers) {
  MissionParams m;
  m.Tasks.emplace_back(EMissionType::KillNZombiesUseZWeapon, 12.5f, "Revolver", 10);
  m.DescKey = "Brief";
  m.EndDescKey = "End";
  EXPECT_EQ(MissionTexts::GetBrief(m),
            "Kill <color=#f5f><color=#f5f>12</color></color> with <color=#f5f>\"Revolver\"</color> now. Good luck.")
      << "#1 inside the markers gets two markups; 12.5 rounds to 12";
}

TEST_F(MissionTextsTest, ShortTextsTargetsAndIcons) {
  MissionParams kill = MakeMission(EMissionType::KillNZombiesUseZWeapon, 50, 20);
  EXPECT_EQ(MissionTexts::GetShort(kill, true, true), "Kill zombies: 20");
  // Naming a weapon switches the text key from ShortKillNZombies to ShortKillNZombiesUseZWeapon,
  // and the short text does use the translated name.
  kill.MainTask().NeededZ = "Revolver";
  EXPECT_EQ(MissionTexts::GetShort(kill, false, true), "Kill with \"revolver\"");
  EXPECT_EQ(MissionTexts::GetIcon(kill), "use_gun");
  MissionParams car = MakeMission(EMissionType::RunToCarNDistance, 50, 500);
  EXPECT_EQ(MissionTexts::GetShort(car, true, true), "Reach the car") << "never the number";
  // The 500 is a distance; for display, reaching the car is a single thing to do, so the target
  // reads 1.
  EXPECT_EQ(MissionTexts::GetNeededNDesc(car, true), 1);
  EXPECT_EQ(MissionTexts::GetIcon(car), "run");
  MissionParams destroy = MakeMission(EMissionType::DestroyNByZType, 50, 4, "Barrel");
  EXPECT_EQ(MissionTexts::GetShort(destroy, true, true), "Destroy \"barrels\": 4");
  EXPECT_EQ(destroy.DescKey, "ShortRunToCar");
  MissionParams fog = MakeMission(EMissionType::SurviveInFog, 50, 300);
  EXPECT_EQ(MissionTexts::GetShort(fog, false, true), "SurviveInFog");
  EXPECT_EQ(fog.DescKey, "SurviveInFog");
  EXPECT_EQ(MissionTexts::GetShort(fog, false, false), "") << "no side task";
  MissionParams half = MakeMission(EMissionType::WalkNMeters, 50, 2.5f);
  EXPECT_EQ(MissionTexts::GetNeededNDesc(half, true), 2) << "halves to even";
  // Walk missions have two descriptions, and the test accepts either of them.
  EXPECT_TRUE(half.DescKey == "WalkNMeters1" || half.DescKey == "WalkNMeters2");
  EXPECT_EQ(MakeMission(EMissionType::Free, 0).MainTask().NeededN, -1);
}

// The non-const MainTask() adds a Free task to an empty list, so reading it changes the mission.
// The const overload cannot add one and still yields a task whose target is 0, not the -1 that
// MakeMission gives a Free mission.
TEST_F(MissionTextsTest, AnEmptyTaskListGetsAFreeMainTask) {
  MissionParams m;
  EXPECT_EQ(m.MainTask().MissionType, EMissionType::Free);
  EXPECT_EQ(m.Tasks.size(), 1u);
  EXPECT_EQ(m.MainTask().Reward, 0);
  const MissionParams empty;
  EXPECT_EQ(empty.MainTask().NeededN, 0);
}

// States and amounts run main, perfect, side. New pays in full, Empty pays nothing, and Old pays
// 30 percent with the fraction cut off: 95 gives 28.5 and so 28, 10 gives 3, and 33 gives 9.9 and
// so 9.
TEST(MissionRewards, RepeatsPayTheirPercentRoundedDown) {
  MissionParamsHolder h;
  h.Mission.Tasks.emplace_back(EMissionType::WalkNMeters, 100, "", 95);
  h.Mission.SideTask = MissionTask(EMissionType::UseShelterNCount, 2, "", 33);
  h.PerfectRunReward = 10;
  MissionRewardsBook book;
  book.RepeatMissionPercent = 30;
  using S = EMissionState;
  EXPECT_EQ(MissionsHelper::GetMissionRewards(h, book, S::Old, S::New, S::Empty), (MissionRewardAmounts{28, 10, 0}));
  EXPECT_EQ(MissionsHelper::GetMissionRewards(h, book, S::New, S::Old, S::Old), (MissionRewardAmounts{95, 3, 9}));
  MissionRewards jets(MissionRewardAmounts{1, 2, 3});
  EXPECT_EQ(jets.SideReward.Get(), 3);
}

}  // namespace
