#pragma once
// Mission rewards: what a finished run pays per star, first time or again, and what a mission card
// promises before it is played.
#include "core/jet/IntJet.h"
#include "engine/meta/EnumNames.h"
#include "game/books/MissionParamsHolder.h"
#include "game/books/MissionRewardsBook.h"
#include "game/data/MissionStars.h"

namespace game {

// Per star when rewards are computed: not earned now, earned for the first time, earned again.
enum class EMissionState : int { Empty = 0, New = 1, Old = 2 };
DL_ENUM_NAMES(EMissionState, Empty, New, Old)

// The three rewards in coins.
struct MissionRewardAmounts {
  int Mission = 0;
  int Perfect = 0;
  int Side = 0;
  friend bool operator==(const MissionRewardAmounts&, const MissionRewardAmounts&) = default;
};

// The three rewards as reactive values for the screens.
class MissionRewards {
 public:
  MissionRewards() = default;
  MissionRewards(int mission, int perfect, int side) {
    MissionReward.Set(mission);
    PerfectReward.Set(perfect);
    SideReward.Set(side);
  }
  explicit MissionRewards(const MissionRewardAmounts& a) : MissionRewards(a.Mission, a.Perfect, a.Side) {}
  core::IntJet MissionReward;
  core::IntJet PerfectReward;
  core::IntJet SideReward;
};

namespace MissionsHelper {

// The rewards of `holder` with `repeat` giving RepeatMissionPercent (whole coins, rounded toward 0).
MissionRewardAmounts GetMissionRewards(const MissionParamsHolder& holder, const MissionRewardsBook& repeat,
                                       EMissionState mission, EMissionState perfect, EMissionState side);
// The same for story mission `missionIndex` of the mission book (throws when it is missing).
MissionRewardAmounts GetMissionRewards(int missionIndex, EMissionState mission, EMissionState perfect,
                                       EMissionState side);
// Stars already held count as Old, missing ones as New.
MissionRewardAmounts GetMissionPotentialRewards(int missionIndex, const MissionStars& held);
MissionRewardAmounts GetMissionPotentialRewards(int missionIndex);

}  // namespace MissionsHelper

}  // namespace game
