/*
 * Works out the coins for a mission's three stars. Each star has a base reward and a state, and
 * RewardFor turns the pair into an amount. The overloads narrow down step by step: saved stars
 * become states, and an index becomes a book entry.
 */
#include "game/missions/MissionsHelper.h"

#include "game/books/Books.h"
#include "game/data/Prefs.h"

namespace game::MissionsHelper {

namespace {

int RewardFor(EMissionState state, int reward, const MissionRewardsBook& book) {
  switch (state) {
    case EMissionState::New:
      return reward;
    case EMissionState::Old:
      // The cast drops the fraction, so 66.7 coins pay 66.
      return static_cast<int>(book.RepeatReward(reward));
    default:
      return 0;
  }
}

// Never answers Empty, so a potential reward covers each star, held or not.
EMissionState Held(bool held) { return held ? EMissionState::Old : EMissionState::New; }

}  // namespace

MissionRewardAmounts GetMissionRewards(const MissionParamsHolder& holder, const MissionRewardsBook& book,
                                       EMissionState mission, EMissionState perfect, EMissionState side) {
  const MissionParams& m = holder.Mission;
  // The values follow the field order Mission, Perfect, Side. A mission without a side task has a
  // base of 0 there.
  return {RewardFor(mission, m.MainTask().Reward, book), RewardFor(perfect, holder.PerfectRunReward, book),
          RewardFor(side, m.SideTask ? m.SideTask->Reward : 0, book)};
}

MissionRewardAmounts GetMissionRewards(int missionIndex, EMissionState mission, EMissionState perfect,
                                       EMissionState side) {
  return GetMissionRewards(Books::Mission()[missionIndex], Books::MissionRewards(), mission, perfect, side);
}

MissionRewardAmounts GetMissionPotentialRewards(int missionIndex, const MissionStars& held) {
  return GetMissionRewards(missionIndex, Held(held.IsMainComplete), Held(held.IsPerfectComplete),
                           Held(held.IsSideComplete));
}

MissionRewardAmounts GetMissionPotentialRewards(int missionIndex) {
  MissionStars held = Prefs::Mission ? Prefs::Mission->GetMissionStars(missionIndex) : MissionStars{};
  return GetMissionPotentialRewards(missionIndex, held);
}

}  // namespace game::MissionsHelper
