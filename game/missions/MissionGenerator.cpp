/*
 * Builds the daily mission from a day number, a done count and the story progress, and endless
 * missions from the shared generator. The daily path seeds its own draws from those inputs, so
 * equal inputs give equal choices as long as an installed DailyN also answers the same for the
 * same seed. Seeds and draw order are therefore part of the result: a draw added, dropped or moved
 * changes the missions that follow from it. The task type is settled first, because the size, the
 * place and the weapons depend on it.
 */
#include "game/missions/MissionGenerator.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/meta/Calendar.h"
#include "engine/meta/EnumNames.h"
#include "game/data/DayMissionPrefs_v1.h"
#include "game/data/Extensions.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/missions/MissionTexts.h"

namespace game {
namespace {

constexpr int kDailyReward = 3000;
// Draws are cast straight to the enum, so its values must run from 0 without gaps, and a weapon
// placed after AMrifle would not be drawn.
constexpr int kWeaponCount = static_cast<int>(EWeapon::AMrifle) + 1;
constexpr int kEnviromentCount = static_cast<int>(EEnviroment::SubwayA) + 1;

// One draw in [min, max) from a fresh generator seeded with `seed`.
int PickWithSeed(int seed, int min, int max) {
  // A new generator per call makes the result depend on the seed and range alone, not on earlier
  // draws.
  engine::RandomGenerator g(static_cast<uint32_t>(seed));
  return g.Range(min, max);
}

// Steps the caller's seed after the draw; with an unchanged seed, a loop that rejects a weapon
// would draw the same one forever.
EWeapon PickWeapon(int& s) {
  const auto w = static_cast<EWeapon>(PickWithSeed(s, 0, kWeaponCount));
  ++s;
  return w;
}

bool DayOrEvening(EEnviroment e) { return !IsNight(e) && e != EEnviroment::Test; }

}  // namespace

const std::vector<MissionParams>& MissionGenerator::DailyMissions() {
  static const std::vector<MissionParams> templates = [] {
    std::vector<MissionParams> t;
    // A seeded index picks from this list, so reordering or extending it changes the mission a
    // given day gets.
    for (EMissionType type :
         {EMissionType::KillNZombiesUseZWeapon, EMissionType::TakeNAmmoBoxes, EMissionType::GiveNDamage,
          EMissionType::RunToCarNDistance, EMissionType::DoubleKillsN, EMissionType::SurviveInFog,
          EMissionType::KillNZombiesFromShelters})
      t.push_back(MakeMission(type, 200, 0));
    return t;
  }();
  return templates;
}

int MissionGenerator::DefaultDailyN(EMissionType, int seed) {
  constexpr int kMin = 20, kMax = 50, kStep = 5;
  // Seed 0 takes its seed from the shared generator, so its result is not repeatable.
  if (seed == 0) seed = engine::Random::Range(0, 100);
  int n = PickWithSeed(seed, kMin, kMax);
  // Rounds down to a whole step: 47 - 47 % 5 = 45.
  n -= n % kStep;
  return std::clamp(n, kMin, kMax);
}

MissionParams MissionGenerator::GenerateDailyMission(const DailyInputs& in) {
  // Day 45 with 2 done gives 4502: type and stream use 4505, the size 4506, and later picks start
  // at 4507.
  int seed = in.done + in.day * 100;
  engine::RandomGenerator daily(static_cast<uint32_t>(seed + 3));
  const auto& templates = DailyMissions();
  EMissionType type =
      templates[static_cast<size_t>(PickWithSeed(seed + 3, 0, static_cast<int>(templates.size())))]
          .MainTask()
          .MissionType;
  if (in.lastMissionDone > 3 && in.lastMissionDone <= 20) {
    // Drawn even when a daily mission is already done, so the stream's later draws do not depend
    // on that condition.
    const bool lesson = daily.Range(0, kShelterLessonChance) == 0;
    if (lesson && in.done == 0) type = EMissionType::KillNZombiesFromShelters;
  }
  const int b = daily.Range(0, 5);
  const int n = DailyN ? DailyN(type, seed + 4) : DefaultDailyN(type, seed + 4);
  MissionParams m = MakeMission(type, kDailyReward, static_cast<float>(n));
  m.ZombieIsAggressive = b == 0;
  m.Enviroment = static_cast<EEnviroment>(daily.Range(1, kEnviromentCount));
  seed += 5;
  if (type == EMissionType::SurviveInFog) {
    do {
      m.Enviroment = static_cast<EEnviroment>(PickWithSeed(seed, 0, kEnviromentCount));
      // Steps past a rejected place; the spawner below then uses the first seed this loop has not
      // used.
      ++seed;
    } while (!DayOrEvening(m.Enviroment));
  } else if (type == EMissionType::RunToCarNDistance) {
    m.Enviroment = EEnviroment::BridgesDay;
  }
  static const char* const kSpawners[] = {"DailyMission", "DailyMission", "MoreBarrels", "MoreBarrels",
                                          "DailyMissionOnlyStalkers"};
  m.Spawner = kSpawners[PickWithSeed(seed, 0, 5)];
  // Leaves out the done count, so the drawn weapons stay the same all day.
  int s = in.day * 100 + 400;
  EWeapon w1 = PickWeapon(s);
  while (w1 == EWeapon::Minigun) w1 = PickWeapon(s);
  EWeapon w2 = PickWeapon(s);
  while (w2 == w1 || w2 == EWeapon::Minigun) w2 = PickWeapon(s);
  m.IsWeaponOverride = true;
  m.Weapon1Override = type == EMissionType::DoubleKillsN ? EWeapon::Shotgun : w1;
  m.Weapon2Override = type == EMissionType::DoubleKillsN ? EWeapon::Jackhammer : w2;
  m.DescKey = MissionTexts::GenerateDescKey(m);
  return m;
}

DailyInputs MissionGenerator::TodaysInputs() {
  DailyInputs in;
  in.day = engine::Calendar::DayOfYear(engine::Calendar::Now());
  in.done = Prefs::DayMission ? Prefs::DayMission->CountOfDone : 0;
  in.lastMissionDone = Prefs::Mission ? static_cast<int>(Prefs::Mission->LastMissionIndexDone) : 0;
  return in;
}

MissionParams MissionGenerator::GenerateDailyMission() { return GenerateDailyMission(TodaysInputs()); }

MissionParams MissionGenerator::GenerateEndlessMission() {
  MissionParams m = MakeMission(EMissionType::Free, 0, 0);
  m.ZombieIsAggressive = engine::Random::Range(0, 5) == 0;
  do {
    m.Enviroment = static_cast<EEnviroment>(engine::Random::Range(0, kEnviromentCount));
  } while (!DayOrEvening(m.Enviroment));
  m.Spawner = engine::Random::Range(0, 2) == 0 ? "Endless1" : "Endless2";
  m.DescKey = MissionTexts::GenerateDescKey(m);
  return m;
}

}  // namespace game
