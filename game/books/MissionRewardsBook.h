#pragma once
// Mission reward settings (book "MissionRewards/MissionRewards").
#include <cstdint>

#include "engine/meta/Members.h"

namespace game {

struct MissionRewardsBook {
  // The percentage of a reward paid again for an objective already achieved before.
  int RepeatMissionPercent = 30;

  // reward × RepeatMissionPercent / 100, in integers.
  std::int64_t RepeatReward(std::int64_t reward) const { return reward * RepeatMissionPercent / 100; }

  static void Describe(engine::meta::Members<MissionRewardsBook>& m) {
    m.Field("RepeatMissionPercent", &MissionRewardsBook::RepeatMissionPercent);
  }
};

}  // namespace game
