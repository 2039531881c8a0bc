#pragma once
// The finish screen, the last state of the run scope: it takes the run's kills and metres from the
// display, stores the stars, pays the rewards once per run (doubled on a double-reward day), offers
// a rewarded video, asks for a rating once, and leads into a retry (which costs energy) or back to
// the menu.
#include <string>
#include <utility>
#include <vector>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "engine/scene/Routine.h"
#include "game/app/Global.h"
#include "game/missions/MissionsHelper.h"
#include "game/sound/SoundEffect.h"

namespace game {

enum class EVideoStatus { Available = 0, Watched = 1, Unavailable = 2 };

// The mission judge's three results of a run.
struct FinishResults {
  bool main = false;
  bool perfect = false;
  bool side = false;
};

// An element of the finish screen that appears `Time` real seconds after the results are shown
// (half a second later after a failed mission), with a sound.
struct EnabledContainer {
  std::string Object;  // the element's name under the screen's Root
  float Time = 0;
  SoundClip Clip;
  static void Describe(engine::meta::Members<EnabledContainer>& m) {
    m.Field("Object", &EnabledContainer::Object);
    m.Field("Time", &EnabledContainer::Time);
    m.Field("Clip", &EnabledContainer::Clip);
  }
};

class UnlockWidgetSubgist;
class MissionStarsSubgist;

class FinishGist final : public core::StateGist {
 public:
  // The store page the rating prompt's OK opens, from the setting "store_url".
  static constexpr const char* kStoreSetting = "store_url";
  static constexpr const char* kStoreDefault = "https://store.example.com/grave-sprint";
  // Template data: the elements revealed one after another.
  std::vector<EnabledContainer> _enabledObjects;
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

  // How many elements still wait to appear.
  size_t PendingReveals() const { return _pending.size(); }
  UnlockWidgetSubgist* UnlockWidget() const;
  MissionStarsSubgist* Stars() const;
  void Update() override;

  static void Describe(engine::meta::Members<FinishGist>& m);

 protected:
  void HandleAwake() override;

 private:
  int TakeReward(ERunType runType, const FinishResults& results);
  void Reveal();
  engine::Routine FadeIn();
  engine::Routine LeaveToMenu();
  bool _finished = false;
  bool _leaving = false;
  double _time = 0;
  int availableSounds = 0;
  std::vector<EnabledContainer> _pending;
};

}  // namespace game
