#include "game/screens/RunGist.h"

#include <algorithm>

#include "core/bus/BusEventManager.h"
#include "core/root/BaseA.h"
#include "core/timing/RoutineHelper.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/events/EventRunFinished.h"
#include "game/missions/MissionJudgeLogic.h"
#include "game/player/EquipLogic.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Weapon.h"
#include "game/run/LevelController.h"
#include "game/screens/FPSCounter.h"
#include "game/screens/RunReport.h"
#include "game/sound/SoundSettings.h"

namespace game {

namespace {
engine::Routine QuitSoon() {
  co_await engine::WaitRealSeconds{0.1f};
  engine::Application::Quit(0);
}
}  // namespace

void RunGist::Awake() {
  Health.Set(100.0f);
  if (auto* go = pauseButton.empty() ? nullptr : engine::GameObject::Find(pauseButton))
    if (auto* b = go->GetComponent<engine::Button>())
      _pauseListener = b->onClick.AddListener([this] { InvertPause(true); });
}

void RunGist::Start() {
  if (auto* p = A::Player.Get())
    if (auto* m = p->GetMovement()) {
      _state = m->State.OnValueChanged.Subscribe([this](const int& v) { ShelterState.Set(v); });
      _danger =
          m->DangerIndicator.OnValueChanged.Subscribe([this](const float& v) { DangerIndicator.Set(v); });
    }
  if (auto* lc = A::LevelController.Get()) lc->BloodOnFace = [this](float offset) { OnBloodOnFace(offset); };
}

FPSCounter* RunGist::Counter() const {
  auto* go = fpsCounter.empty() ? nullptr : engine::GameObject::Find(fpsCounter);
  return go ? go->GetComponent<FPSCounter>() : nullptr;
}

int RunGist::Killed() const {
  auto* lc = A::LevelController.Get();
  return lc ? lc->Killed.Get() : 0;
}

int RunGist::Distance() const {
  auto* lc = A::LevelController.Get();
  return lc ? lc->Meters.Get() : 0;
}

void RunGist::Update() {
  if (_startTime < 0) return;
  RunReport& r = RunReport::Current();
  r.started = true;
  r.mission = Global::MissionIndex;
  r.meters = Distance();
  r.kills = Killed();
  r.shots = Weapon::shotsFired;
  r.hits = Weapon::hitsLanded;
  if (!_ended) r.seconds = engine::Time::time - _startTime;
  Player* player = A::Player.Get();
  r.died = player && player->GetHealth() && player->GetHealth()->IsDead();
  if (core::BaseA::HasLogic<MissionJudgeLogic>()) {
    const MissionStars stars = core::BaseA::Logic<MissionJudgeLogic>().GetMissionResult();
    r.mainDone = stars.IsMainComplete;
    r.sideDone = stars.IsSideComplete;
    r.stars = stars.GetTotalStars();
  }
}

void RunGist::Go() {
  _startTime = engine::Time::time;
  Global::RunInProgress = true;
  SetPauseState(false);
  ShowTooltips.Set(false);
  if (core::BaseA::HasLogic<EquipLogic>()) core::BaseA::Logic<EquipLogic>().Go();
  if (auto* fps = Counter()) fps->StartCounter();
  if (auto* lc = A::LevelController.Get()) lc->StartPlay();
}

void RunGist::SetHealth(float healthPercent, float armorPercent) {
  Health.Set(std::clamp(healthPercent, 0.0f, 100.0f));
  Armor.Set(std::clamp(armorPercent, 0.0f, 100.0f));
}

void RunGist::TakeDamage(float damage) {
  // The display flashes here once it exists (the flash hook of the run screen).
  (void)damage;
  ++_damageFlashes;
}

void RunGist::SetAmmo(int magazine, int reserve) {
  Ammo.Set(magazine);
  BagAmmo.Set(reserve);
  AmmoVisible.Set(true);
}

void RunGist::DisableAmmo() { AmmoVisible.Set(false); }

void RunGist::SetPauseState(bool isPause) {
  Pause.Set(isPause);
  // The pause screen silences the game; playing again brings the settings' volumes back.
  SoundSettings::Mute(isPause);
  core::TimeScaleManager::SetGameScale(isPause ? 0.0f : 1.0f);
  Global::Pause = isPause;
}

void RunGist::InvertPause(bool showPauseMenu) {
  SetPauseState(!Pause.Get());
  // The pause screen opens here (showPauseMenu) once the run screens exist.
  (void)showPauseMenu;
}

void RunGist::OnReloadButton() {
  if (Global::Pause) return;
  if (auto* p = A::Player.Get()) p->ReloadWeapon();
}

void RunGist::OnBloodOnFace(float offset) {
  ++_bloodSplashes;
  _lastBloodOffset = offset;
}

void RunGist::EndGame() {
  if (_ended) return;
  _ended = true;
  if (auto* fps = Counter()) fps->StopCounter();
  PlayerDead.Set(true);
  Player* player = A::Player.Get();
  PlayerHealth* health = player ? player->GetHealth() : nullptr;
  if (!health || health->CurrentHealth() > 0) {
    SetPauseState(true);
  } else {
    core::RoutineHelper::RunActionDelay(2.0f, [h = engine::Handle<RunGist>(this)] {
      if (h) h->SetPauseState(true);
    });
  }
  const int kills = Killed();
  const int meters = Distance();
  engine::Log::Info("Run finished: " + std::to_string(meters) + " m, " + std::to_string(kills) + " kills");
  if (Finish) Finish(kills, meters);
  core::BusEventManager<EventRunFinished>::Publish(this, EventRunFinished());
  if (RunReport::QuitAtEnd) {
    // A frame for the report to take the end, then the normal quit path.
    core::RoutineHelper::RunIenumerator(QuitSoon(), core::ERoutineHolder::Game);
  }
}

}  // namespace game
