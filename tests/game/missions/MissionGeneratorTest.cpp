/*
 * Checks generated missions in two ways: exact pinned results for a few inputs, and rules that
 * must hold over a sweep of a whole year. Daily missions are a pure function of their inputs, so
 * the tests can call the generator repeatedly and compare results. Endless missions take no input
 * and are sampled instead. Line turns a mission into text, which serves both as the compared value
 * and as the trace on failure.
 */
#include "game/missions/MissionGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/meta/EnumNames.h"
#include "game/data/Extensions.h"

namespace game {
namespace {

// The fields a generated mission decides, as one line.
std::string Line(const MissionParams& m) {
  using engine::meta::EnumName;
  const MissionTask& t = m.MainTask();
  // The cast drops any fraction of NeededN, so the text does not depend on how floats are printed.
  // " free" appears only when the weapons are not forced.
  return EnumName(t.MissionType) + " " + std::to_string(static_cast<int>(t.NeededN)) + " " +
         std::to_string(t.Reward) + " " + EnumName(m.Enviroment) + " " + m.Spawner + " " +
         (m.ZombieIsAggressive ? "aggressive " : "") + EnumName(m.Weapon1Override) + "+" +
         EnumName(m.Weapon2Override) + (m.IsWeaponOverride ? "" : " free") + " " + m.DescKey;
}

TEST(MissionGeneratorTest, TheDailyMissionIsAFixedFunctionOfDayCountAndProgress) {
  // Pinned lines: the same on every machine and library version, and so in every process.
  struct Case {
    // The order is day, missions done, progress. The first two rows share day 1 and so the same
    // weapons, while the count done changes the task and the place.
    DailyInputs in;
    const char* line;
  };
  const std::vector<Case> cases = {
      {{1, 0, 0}, "RunToCarNDistance 40 3000 BridgesDay MoreBarrels RiffleOld+SMG ShortRunToCar"},
      {{1, 1, 0}, "SurviveInFog 35 3000 ForestSecond MoreBarrels RiffleOld+SMG SurviveInFog"},
      {{45, 0, 10},
       "KillNZombiesFromShelters 40 3000 CityNight MoreBarrels ScarH+Revolver KillNZombiesFromShelters"},
      {{45, 0, 30},
       "KillNZombiesUseZWeapon 40 3000 IndustrialRain MoreBarrels aggressive ScarH+Revolver "
       "ShortKillNZombies"},
      {{200, 3, 50}, "DoubleKillsN 25 3000 StreetsRain DailyMission Shotgun+Jackhammer ShortDoubleKills"},
      {{366, 12, 100}, "GiveNDamage 25 3000 CityRain DailyMission Shotgun+AKA ShortGiveDamage"},
  };
  for (const Case& c : cases) {
    const std::string line = Line(MissionGenerator::GenerateDailyMission(c.in));
    EXPECT_EQ(line, c.line);
  }
}

TEST(MissionGeneratorTest, EveryDailyMissionKeepsTheRules) {
  // Indexed by the enum's numeric value, so a mission type numbered 15 or higher needs a larger
  // array.
  int kinds[15] = {};
  for (int day = 1; day <= 366; ++day)
    for (int done : {0, 1, 4})
      for (int progress : {0, 10, 40}) {
        const DailyInputs in{day, done, progress};
        const MissionParams m = MissionGenerator::GenerateDailyMission(in);
        SCOPED_TRACE(Line(m));
        // A second call with equal inputs would differ if the generator kept state between calls
        // or drew from a shared random source.
        EXPECT_EQ(Line(MissionGenerator::GenerateDailyMission(in)), Line(m));  // the same twice
        const EMissionType type = m.MainTask().MissionType;
        ++kinds[static_cast<int>(type)];
        EXPECT_EQ(m.MainTask().Reward, 3000);
        EXPECT_GE(m.MainTask().NeededN, 20);
        EXPECT_LE(m.MainTask().NeededN, 50);
        EXPECT_NE(m.Enviroment, EEnviroment::Test);
        EXPECT_TRUE(m.IsWeaponOverride);
        EXPECT_NE(m.Weapon1Override, m.Weapon2Override);
        // Double kills come with a fixed pair of weapons in place of the day's own; for the other
        // types the Minigun is ruled out.
        if (type == EMissionType::DoubleKillsN) {
          EXPECT_EQ(m.Weapon1Override, EWeapon::Shotgun);
          EXPECT_EQ(m.Weapon2Override, EWeapon::Jackhammer);
        } else {
          EXPECT_NE(m.Weapon1Override, EWeapon::Minigun);
          EXPECT_NE(m.Weapon2Override, EWeapon::Minigun);
        }
        // This task is tied to one place, whatever the day would otherwise give.
        if (type == EMissionType::RunToCarNDistance) {
          EXPECT_EQ(m.Enviroment, EEnviroment::BridgesDay);
        }
        if (type == EMissionType::SurviveInFog) {
          EXPECT_FALSE(IsNight(m.Enviroment));
        }
      }
  // Every template comes up over a year.
  for (const MissionParams& t : MissionGenerator::DailyMissions())
    EXPECT_GT(kinds[static_cast<int>(t.MainTask().MissionType)], 20)
        << engine::meta::EnumName(t.MainTask().MissionType);
}

TEST(MissionGeneratorTest, TheWeaponsDependOnlyOnTheDay) {
  for (int day : {3, 77, 300}) {
    const MissionParams a = MissionGenerator::GenerateDailyMission({day, 0, 0});
    for (int done = 1; done < 6; ++done) {
      const MissionParams b = MissionGenerator::GenerateDailyMission({day, done, 0});
      // The fixed pair of a double kills mission says nothing about the day's weapons, so such
      // pairs are left out. If the mission for 0 done is one, the whole day is passed over.
      if (b.MainTask().MissionType == EMissionType::DoubleKillsN ||
          a.MainTask().MissionType == EMissionType::DoubleKillsN)
        continue;
      EXPECT_EQ(a.Weapon1Override, b.Weapon1Override);
      EXPECT_EQ(a.Weapon2Override, b.Weapon2Override);
    }
  }
}

// Both counts use the same 366 days with none done and differ only in progress, 10 against 30, so
// the surplus of shelter missions comes from progress alone.
TEST(MissionGeneratorTest, NewPlayersAreSometimesTaughtTheShelters) {
  int lessons = 0, without = 0;
  for (int day = 1; day <= 366; ++day) {
    lessons += MissionGenerator::GenerateDailyMission({day, 0, 10}).MainTask().MissionType ==
               EMissionType::KillNZombiesFromShelters;
    without += MissionGenerator::GenerateDailyMission({day, 0, 30}).MainTask().MissionType ==
               EMissionType::KillNZombiesFromShelters;
  }
  // Shelter missions also turn up in the ordinary draw, so the test asks for a clear margin of
  // more than 40 days, not just for some lessons.
  EXPECT_GT(lessons, without + 40);
}

TEST(MissionGeneratorTest, EndlessMissionsAreFreeRunsInDaylight) {
  // One call proves little where the result may vary, so the rules are checked on 200 samples.
  // Either spawner is accepted, and no balance between them is required.
  for (int i = 0; i < 200; ++i) {
    const MissionParams m = MissionGenerator::GenerateEndlessMission();
    EXPECT_EQ(m.MainTask().MissionType, EMissionType::Free);
    EXPECT_FALSE(IsNight(m.Enviroment));
    EXPECT_NE(m.Enviroment, EEnviroment::Test);
    EXPECT_TRUE(m.Spawner == "Endless1" || m.Spawner == "Endless2") << m.Spawner;
  }
}

}  // namespace
}  // namespace game
