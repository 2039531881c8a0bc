#pragma once
// The finish screen, the last state of the run scope: it takes the run's kills and metres from the
// display, stores the stars, pays the rewards once per run (doubled on a double-reward day), offers
// a rewarded video, asks for a rating once, and leads into a retry (which costs energy) or back to
// the menu.
#include <utility>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "game/app/Global.h"
#include "game/missions/MissionsHelper.h"

namespace game {

enum class EVideoStatus { Available = 0, Watched = 1, Unavailable = 2 };

// The mission judge's three results of a run.
struct FinishResults {
  bool main = false;
  bool perfect = false;
  bool side = false;
};

class FinishGist final : public core::StateGist {
 public:
  core::IntJet Killed, Distance;
  core::IntJet MoneyMultiplayer{10};
  core::BoolJet MissionCompleted, PerfectRunCompleted, SideMissionCompleted;
  core::BoolJet IsStoryMission, IsEndlessRun;
  core::IntJet MissionReward, PerfectReward, SideReward;
  core::IntJet ZombieReward, TotalReward;
  core::BoolJet DailyEnterBonus;
  core::IntJet DailyEnterReward;
  core::IntJet MissionIndex;
  core::IntJet VideoRewardCoins, VideoRewardGems;
  core::IntJet VideoStatus;
  core::BoolJet RetryAvailable;
  core::IntJet RecordKills;
  core::BoolJet NewRecord;
  core::StringJet _missionDesc, _perfectDesc, _sideDesc;
  core::FloatJet Alpha;
  core::StringJet Tip;
  // The stars of a story run as this run left them (Empty, New, Old).
  EMissionState StarStates[3] = {EMissionState::Empty, EMissionState::Empty, EMissionState::Empty};

  // The run's end, once per run: later calls are ignored (rewards are never paid twice).
  void Finish(int kills, int meters, FinishResults results = {});
  bool Finished() const { return _finished; }
  void RetryButton();
  void ToMenu();
  // Offered while VideoStatus is Available; no video provider is installed in this build, so the
  // box says the video is unavailable and nothing is paid.
  void HandleWatchVideo();

  // A star's state: Empty when not achieved now, New when achieved now for the first time, else Old.
  static EMissionState StarState(bool now, bool before);
  // What the video would pay for total reward `total` (coins, gems).
  static std::pair<int, int> VideoOffer(int total, int distance, bool completed);

  static void Describe(engine::meta::Members<FinishGist>& m);

 protected:
  void HandleAwake() override;

 private:
  int TakeReward(ERunType runType, const FinishResults& results);
  bool _finished = false;
};

}  // namespace game
