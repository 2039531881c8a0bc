#pragma once
// The generated missions: the daily mission (the same all day on every machine until one is done)
// and the endless run. Draws use the engine's own seedable generator and its own range reduction,
// never the standard library's distributions, whose results differ between library versions.
#include <functional>
#include <vector>

#include "game/books/MissionParamsHolder.h"

namespace game {

// What the daily mission depends on.
struct DailyInputs {
  int day = 1;              // the local day of the year, 1 to 366
  int done = 0;             // daily missions completed so far
  int lastMissionDone = 0;  // the furthest story mission won
};

class MissionGenerator {
 public:
  // The seven daily templates (reward 200, N 0): kill, boxes, damage, car, double kills, fog, shelters.
  static const std::vector<MissionParams>& DailyMissions();

  // The daily mission for `in` (a pure function of it).
  static MissionParams GenerateDailyMission(const DailyInputs& in);
  // The daily mission for today, the completed count and the story progress of the save records.
  static MissionParams GenerateDailyMission();
  // A new endless mission (shared generator).
  static MissionParams GenerateEndlessMission();
  // Today's inputs: the calendar's day of the year and the save records.
  static DailyInputs TodaysInputs();

  // The size of a daily mission of `type` drawn with `seed`: the daily configuration's, installed at
  // registration; without it (tests) the configuration's record defaults (20 to 50, steps of 5).
  static inline std::function<int(EMissionType, int)> DailyN;
  static int DefaultDailyN(EMissionType type, int seed);

  // One in this many new players (story missions 4 to 20 won, no daily mission done yet) is given
  // a mission of kills from shelters, which teaches them the shelters.
  static constexpr int kShelterLessonChance = 3;
};

}  // namespace game
