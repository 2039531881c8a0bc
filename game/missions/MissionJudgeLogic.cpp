/*
 * Listens to the run's bus events and turns them into two running totals, one for the main task
 * and one for the side task. Events that report a total go straight to TrySetMissionProgress,
 * while events that report an amount pass through TryIncreaseMissionProgress, which adds it to the
 * task's own total first. Each accepted rise tells the display and then tests for completion.
 * Completing the main task schedules a delayed end of the run, and completing the side task only
 * announces it. The shared flag _runEnded closes the judge to further progress, whoever ended the
 * run.
 */
#include "game/missions/MissionJudgeLogic.h"

#include <vector>

#include "core/bus/BusEventManager.h"
#include "core/timing/RoutineHelper.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/Routine.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/data/Extensions.h"
#include "game/events/EventFewZombieKill.h"
#include "game/events/EventGiveDamage.h"
#include "game/events/EventObjectDestroyed.h"
#include "game/events/EventPlayerMetersChange.h"
#include "game/events/EventReachCar.h"
#include "game/events/EventRunFinished.h"
#include "game/events/EventShelterUsed.h"
#include "game/events/EventSideMissionCompleted.h"
#include "game/events/EventTakeAmmoBox.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPosition.h"
#include "game/screens/RunGist.h"

namespace game {

// Defined here so that the header needs no bus types; emptying the list ends the subscriptions.
struct MissionJudgeLogic::Subscriptions {
  std::vector<core::BusSubscription> list;
};

namespace {

// Waits `seconds` of real time, then calls `action` if `alive` still holds.
engine::Routine RealDelay(float seconds, std::weak_ptr<bool> alive, std::function<void()> action) {
  co_await engine::WaitRealSeconds{seconds};
  // The lock fails once the judge is destroyed, and the flag is false once it is unregistered;
  // either way the action, which uses the judge, must not run.
  if (auto a = alive.lock(); a && *a) action();
}

}  // namespace

// The default hooks look the player and the run screen up at each call, so the judge can be
// created before them; without a player they answer 0 and false.
MissionJudgeLogic::MissionJudgeLogic() : _alive(std::make_shared<bool>(true)), _subs(new Subscriptions) {
  PlayerZ = [] { return A::PlayerPosition ? A::PlayerPosition->ZInt() : 0; };
  PlayerInShelter = [] { return A::PlayerPosition && A::PlayerPosition->InShelter(); };
  EndRun = [] {
    if (auto* gist = A::RunGist.Get()) gist->EndGame();
  };
}

MissionJudgeLogic::~MissionJudgeLogic() { *_alive = false; }

void MissionJudgeLogic::HandleInit() {
  // The tasks are set before subscribing, so the first event is already judged against the current
  // mission.
  const MissionParams& mission = Global::CurrentMission().Mission;
  MainTask = mission.MainTask();
  SideTask = mission.SideTask;
  Subscribe();
}

void MissionJudgeLogic::HandleUninit() {
  *_alive = false;
  _subs->list.clear();
  MainUpdatedNProgress = nullptr;
  SideUpdatedNProgress = nullptr;
  MainMissionCompletedAction = nullptr;
  SideMissionCompletedAction = nullptr;
  EndRun = nullptr;
}

void MissionJudgeLogic::Subscribe() {
  auto& s = _subs->list;
  // Drops earlier subscriptions first; a second call would otherwise count each event twice.
  s.clear();
  s.push_back(core::SubscribeScoped<EventPlayerMetersChange>(this, [this](const EventPlayerMetersChange& e) {
    // The metres are a total, not an addition, and a lower value than the one held is ignored, so
    // walking back loses nothing.
    const auto z = static_cast<float>(e.RoundedMeters());
    TrySetMissionProgress(EMissionType::WalkNMeters, z, "", ForTask::Both);
    TrySetMissionProgress(EMissionType::SurviveInFog, z, "", ForTask::Both);
  }));
  s.push_back(core::SubscribeScoped<EventGiveDamage>(this, [this](const EventGiveDamage& e) {
    TryIncreaseMissionProgress(EMissionType::GiveNDamage, e.Damage(), "");
  }));
  s.push_back(core::SubscribeScoped<EventObjectDestroyed>(this, [this](const EventObjectDestroyed& e) {
    OnObjectDestroyed(e.FieldObjectType(), e.WeaponType() ? engine::meta::EnumName(*e.WeaponType()) : "",
                      e.IsBlow());
  }));
  s.push_back(core::SubscribeScoped<EventReachCar>(this, [this](const EventReachCar&) {
    // Reaching the car stands for the whole distance: the value only has to be at least the task's
    // N.
    TrySetMissionProgress(EMissionType::RunToCarNDistance, 100000.0f, "", ForTask::Both);
  }));
  s.push_back(core::SubscribeScoped<EventTakeAmmoBox>(this, [this](const EventTakeAmmoBox&) {
    TryIncreaseMissionProgress(EMissionType::TakeNAmmoBoxes, 1, "");
  }));
  s.push_back(core::SubscribeScoped<EventFewZombieKill>(this, [this](const EventFewZombieKill& e) {
    // An event with Amount 3 adds one to a double-kill task and one to a triple-kill task, not
    // three.
    TryIncreaseMissionProgress(EMissionType::DoubleKillsN, 1, "");
    if (e.Amount() > 2) TryIncreaseMissionProgress(EMissionType::TrippleKillsN, 1, "");
  }));
  s.push_back(
      core::SubscribeScoped<EventShelterUsed>(this, [this](const EventShelterUsed&) { OnShelterUsed(); }));
  // The end of the run, however it came: no progress after it, and no second end.
  s.push_back(core::SubscribeScoped<EventRunFinished>(
      this, [this](const EventRunFinished&) { _runEnded = true; }, -100));
}

// One destroyed zombie can advance several task types. The weapon name is passed only for the kill
// task, so that a task naming a weapon counts just the kills made with it.
void MissionJudgeLogic::OnObjectDestroyed(EFieldObject kind, const std::string& weapon, bool isBlow) {
  if (IsZombie(kind)) {
    if (isBlow) TryIncreaseMissionProgress(EMissionType::BlowNZombies, 1, "");
    TryIncreaseMissionProgress(EMissionType::KillNZombiesUseZWeapon, 1, weapon);
    if (PlayerInShelter && PlayerInShelter())
      TryIncreaseMissionProgress(EMissionType::KillNZombiesFromShelters, 1, "");
  }
  // Every kind counts for its own destroy task, so that a task on barrels can be done too.
  TryIncreaseMissionProgress(EMissionType::DestroyNByZType, 1, engine::meta::EnumName(kind));
}

void MissionJudgeLogic::OnShelterUsed() {
  const int z = PlayerZ ? PlayerZ() : 0;
  // Counts a shelter only when the player is more than 2 metres beyond the last counted one: after
  // a use at 40, one at 42 is ignored and one at 43 counts. This keeps repeated events at one spot
  // from adding up.
  if (z - _lastShelterUsed <= 2) return;
  _lastShelterUsed = z;
  TryIncreaseMissionProgress(EMissionType::UseShelterNCount, 1, "");
}

// Completion is not tested here; it is tested when the next event raises a total.
void MissionJudgeLogic::Upload(const MissionTask& main, const std::optional<MissionTask>& side) {
  MainTask = main;
  SideTask = side;
}

// Each task adds to its own total, because the two can differ for the same type. If the main task
// needs a certain weapon and stands at 3 while the side task takes any and stands at 10, a kill
// with another weapon gives 3 and 11.
void MissionJudgeLogic::TryIncreaseMissionProgress(EMissionType type, float addedN,
                                                   const std::string& usedZ) {
  if (type == MainTask.MissionType) TrySetMissionProgress(type, _mainNValue + addedN, usedZ, ForTask::Main);
  if (SideTask && SideTask->MissionType == type)
    TrySetMissionProgress(type, _sideNValue + addedN, usedZ, ForTask::Side);
}

void MissionJudgeLogic::TrySetMissionProgress(EMissionType type, float setN, const std::string& usedZ,
                                              ForTask forTask) {
  if (_runEnded) return;
  // A task with an empty NeededZ accepts any name, otherwise the names must be equal. Totals only
  // rise, so repeated or lower values cause no callback.
  if (forTask != ForTask::Side && type == MainTask.MissionType &&
      (MainTask.NeededZ.empty() || MainTask.NeededZ == usedZ) && setN > _mainNValue) {
    _mainNValue = setN;
    if (MainUpdatedNProgress) MainUpdatedNProgress(setN);
    TryFinishMission();
  }
  if (forTask == ForTask::Main) return;
  if (SideTask && SideTask->MissionType == type &&
      (SideTask->NeededZ.empty() || SideTask->NeededZ == usedZ) && setN > _sideNValue) {
    _sideNValue = setN;
    if (SideUpdatedNProgress) SideUpdatedNProgress(setN);
    TryCompleteSide();
  }
}

void MissionJudgeLogic::TryFinishMission() {
  // A free run has no target to reach, so it is never completed here. Reaching N exactly is
  // enough.
  if (IsMainMissionCompleted || !IsMission() || _mainNValue < MainTask.NeededN) return;
  // Set before the callback, so progress reported from inside it cannot complete the task twice.
  IsMainMissionCompleted = true;
  if (MainMissionCompletedAction) MainMissionCompletedAction();
  if (PlayerHealth* health = GetPlayerHealth()) health->MarkAsUntouch();
  if (_endScheduled) return;
  _endScheduled = true;
  core::RoutineHelper::RunIenumerator(RealDelay(kEndDelay, _alive, [this] { OnRealEnd(); }));
}

void MissionJudgeLogic::OnRealEnd() {
  // Once only: a death or the pause screen may have ended the run meanwhile.
  if (_runEnded) return;
  // A dead player's run is not ended from here, so a late timer cannot end it as a finished
  // mission.
  if (PlayerHealth* health = GetPlayerHealth(); health && health->IsDead()) return;
  _endedByJudge = true;
  // Set before EndRun, so events raised while the run is ending add no progress.
  _runEnded = true;
  if (EndRun) EndRun();
}

void MissionJudgeLogic::TryCompleteSide() {
  if (IsSideMissionCompleted || !SideTask || _sideNValue < SideTask->NeededN) return;
  // Set before publishing, so a subscriber that asks for the result already sees the side star.
  IsSideMissionCompleted = true;
  core::Publish<EventSideMissionCompleted>(this, EventSideMissionCompleted());
  if (SideMissionCompletedAction) SideMissionCompletedAction();
}

MissionStars MissionJudgeLogic::GetMissionResult() const {
  MissionStars stars;
  stars.IsMainComplete = IsMainMissionCompleted;
  const PlayerHealth* health = GetPlayerHealth();
  // Without a health component no hit can be known, so a completed main task counts as perfect.
  stars.IsPerfectComplete = IsMainMissionCompleted && (!health || health->IsPerfectRun());
  stars.IsSideComplete = IsSideMissionCompleted;
  return stars;
}

PlayerHealth* MissionJudgeLogic::GetPlayerHealth() const {
  Player* player = A::Player.Get();
  return player ? player->GetHealth() : nullptr;
}

}  // namespace game
