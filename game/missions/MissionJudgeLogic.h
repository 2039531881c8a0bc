#pragma once
// The mission judge: a logic registered by the run scene. It turns the run's bus events into progress
// on the mission's main and side tasks, tells the run display about progress, publishes the side
// task's completion, makes the player untouchable once the main task is done and ends the run 2.5 s
// of real time later, and gives the run's stars. The run ends once: the delayed end is skipped when
// the run has already ended (death, or the pause screen), and no progress is taken after the end.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/root/AbstractLogicContainer.h"
#include "game/books/MissionParamsHolder.h"
#include "game/data/MissionStars.h"

namespace game {

class PlayerHealth;

enum class ForTask : int { Side = 0, Main = 1, Both = 2 };

class MissionJudgeLogic final : public core::BaseLogic {
 public:
  // Real seconds between the main task's completion and the end of the run.
  static constexpr float kEndDelay = 2.5f;

  MissionTask MainTask;
  std::optional<MissionTask> SideTask;

  // Callbacks of the run display; dropped when the judge is unregistered (the run scene is torn
  // down), so nothing published during teardown reaches a destroyed screen.
  std::function<void(float)> MainUpdatedNProgress;
  std::function<void(float)> SideUpdatedNProgress;
  std::function<void()> MainMissionCompletedAction;
  std::function<void()> SideMissionCompletedAction;
  // Ends the run (the run display's EndGame by default). Called at most once, by the end sequence.
  std::function<void()> EndRun;

  MissionJudgeLogic();
  ~MissionJudgeLogic() override;

  // Registration: the current mission's tasks, then the subscriptions to the run's events.
  void HandleInit() override;
  // Unregistration: subscriptions, callbacks and a pending end are dropped.
  void HandleUninit() override;

  bool HasSideMission() const { return SideTask.has_value(); }
  bool IsMission() const { return MainTask.MissionType != EMissionType::Free; }
  bool CheckMissionCompleted() const { return IsMainMissionCompleted; }
  // Replaces both tasks; progress is kept.
  void Upload(const MissionTask& main, const std::optional<MissionTask>& side);

  void TryIncreaseMissionProgress(EMissionType type, float addedN, const std::string& usedZ);
  void TrySetMissionProgress(EMissionType type, float setN, const std::string& usedZ, ForTask forTask);

  // The run's three results. The perfect star needs the main task and a run without a hit.
  MissionStars GetMissionResult() const;
  // The player's health component of the run (none outside a run).
  PlayerHealth* GetPlayerHealth() const;

  float MainProgress() const { return _mainNValue; }
  float SideProgress() const { return _sideNValue; }
  bool IsMainMissionCompleted = false;
  bool IsSideMissionCompleted = false;
  // The run has ended (through the end sequence, a death or the pause screen).
  bool IsRunEnded() const { return _runEnded; }
  // The end sequence has called EndRun.
  bool EndedByJudge() const { return _endedByJudge; }

  // The player's whole-metre Z (absolute: the run scene starts him at Z = 0, so it is the run's
  // metres); the run's player position by default.
  std::function<int()> PlayerZ;
  // True while the player shelters; the run's player position by default.
  std::function<bool()> PlayerInShelter;

 private:
  void Subscribe();
  void TryFinishMission();
  void TryCompleteSide();
  void OnRealEnd();
  void OnObjectDestroyed(EFieldObject kind, const std::string& weapon, bool isBlow);
  void OnShelterUsed();

  float _mainNValue = 0;
  float _sideNValue = 0;
  int _lastShelterUsed = 0;
  bool _runEnded = false;
  bool _endedByJudge = false;
  bool _endScheduled = false;
  std::shared_ptr<bool> _alive;  // the end sequence runs only while this judge is registered
  struct Subscriptions;
  std::unique_ptr<Subscriptions> _subs;
};

}  // namespace game
