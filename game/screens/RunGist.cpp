/*
 * Feeds the in-run display and controls the start, pause and end of a run. Awake and Start connect
 * the level counters, mission judge, player movement and blood effects to observable fields that
 * the screen is bound to. Go starts the clock and the level, after which Update copies the run's
 * figures into RunReport each frame. EndGame works once: it pauses the game, hands the counts and
 * mission results to the finish screen and announces the end.
 */
#include "game/screens/RunGist.h"

#include "game/events/EventSideMissionCompleted.h"

#include <algorithm>
#include <cmath>

#include "core/bus/BusEventManager.h"
#include "core/root/BaseA.h"
#include "core/timing/Rnd.h"
#include "core/timing/RoutineHelper.h"
#include "core/timing/TimeScaleManager.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/books/Books.h"
#include "game/enemies/AvatarFX.h"
#include "game/events/EventRunFinished.h"
#include "game/missions/MissionJudgeLogic.h"
#include "game/missions/MissionTexts.h"
#include "game/player/EquipLogic.h"
#include "game/player/GrenadeLauncher.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Weapon.h"
#include "game/run/Barrel.h"
#include "game/run/LevelController.h"
#include "game/screens/FPSCounter.h"
#include "game/screens/FinishGist.h"
#include "game/screens/RunReport.h"
#include "game/sound/SoundSettings.h"
#include "game/sound/UISoundsManager.h"

namespace game {

namespace {
engine::Routine QuitSoon() {
  // Real time is needed because EndGame may already have set the game scale to 0.
  co_await engine::WaitRealSeconds{0.1f};
  engine::Application::Quit(0);
}
}  // namespace

void RunGist::Describe(engine::meta::Members<RunGist>& m) {
  m.Field("pauseButton", &RunGist::pauseButton);
  m.Field("fpsCounter", &RunGist::fpsCounter);
  m.Field("Health", &RunGist::Health);
  m.Field("Armor", &RunGist::Armor);
  m.Field("ShelterState", &RunGist::ShelterState);
  m.Field("DangerIndicator", &RunGist::DangerIndicator);
  m.Field("PlayerDead", &RunGist::PlayerDead);
  m.Field("Pause", &RunGist::Pause);
  m.Field("Ammo", &RunGist::Ammo);
  // The registered name can differ from the member's: InBagAmmo is BagAmmo here, and ShowAmmo,
  // Killed and Distance below differ as well. Renaming a member must leave these strings alone, or
  // lookups by name no longer find the field.
  m.Field("InBagAmmo", &RunGist::BagAmmo);
  m.Field("ShowAmmo", &RunGist::AmmoVisible);
  m.Field("ShowTooltips", &RunGist::ShowTooltips);
  m.Field("Killed", &RunGist::KilledCount);
  m.Field("Distance", &RunGist::DistanceCount);
  m.Field("GrenadeAmmo", &RunGist::GrenadeAmmo);
  m.Field("ShowMissionProgress", &RunGist::ShowMissionProgress);
  m.Field("ShowDistance", &RunGist::ShowDistance);
  m.Field("IsMission", &RunGist::IsMission);
  m.Field("MissionDesc", &RunGist::MissionDesc);
  m.Field("NeededNCount", &RunGist::NeededNCount);
  m.Field("CurrentNCount", &RunGist::CurrentNCount);
  m.Field("MainMissionProgress", &RunGist::MainMissionProgress);
  m.Field("MissionCompleted", &RunGist::MissionCompleted);
  m.Field("IsSideMissionShowInfo", &RunGist::IsSideMissionShowInfo);
  m.Field("SideMissionDesc", &RunGist::SideMissionDesc);
  m.Field("SideNeededNCount", &RunGist::SideNeededNCount);
  m.Field("SideCurrentNCount", &RunGist::SideCurrentNCount);
  m.Field("SideMissionCompleted", &RunGist::SideMissionCompleted);
}

void RunGist::HandleAwake() {
  Health.Set(100.0f);
  if (auto* go = pauseButton.empty() ? nullptr : engine::GameObject::Find(pauseButton))
    if (auto* b = go->GetComponent<engine::Button>())
      _pauseListener = b->onClick.AddListener([this] { InvertPause(true); });
  if (auto* lc = A::LevelController.Get()) {
    // The current values are copied before subscribing, so the display is right even if no change
    // follows.
    KilledCount.Set(lc->Killed.Get());
    DistanceCount.Set(lc->Meters.Get());
    _killed = lc->Killed.OnValueChanged.Subscribe([this](const int& v) { KilledCount.Set(v); });
    _meters = lc->Meters.OnValueChanged.Subscribe([this](const int& v) { DistanceCount.Set(v); });
  }
  FillMission();
  // The blood images: the children of Root/Blood/BloodL, BloodC and BloodR.
  if (engine::GameObject* root = UIRoot()) {
    // The order must match the numeric values of EBloodZone, because OnBloodOnFace uses them as
    // indexes into _bloods.
    const char* zones[3] = {"BloodL", "BloodC", "BloodR"};
    for (int z = 0; z < 3; ++z)
      if (auto* zone = core::FindChildWithName(*root, zones[z]))
        for (engine::Transform* child : zone->transform().children())
          if (child->gameObject().GetComponent<engine::Image>())
            _bloods[z].emplace_back(&child->gameObject());
  }
}

void RunGist::HandleStart() {
  // The judge's progress reaches the display; the judge drops these when the run scene goes.
  if (core::BaseA::HasLogic<MissionJudgeLogic>()) {
    auto& judge = core::BaseA::Logic<MissionJudgeLogic>();
    // The judge keeps these callbacks and may call them after this gist is gone; the handle then
    // tests false and the call does nothing.
    const engine::Handle<RunGist> self(this);
    judge.MainUpdatedNProgress = [self](float v) {
      if (self) self->UpdatedNMission(v);
    };
    judge.SideUpdatedNProgress = [self](float v) {
      if (self) self->UpdatedNSideMission(v);
    };
    judge.MainMissionCompletedAction = [self] {
      if (self) self->MissionCompletedAction();
    };
  }
  if (auto* p = A::Player.Get())
    if (auto* m = p->GetMovement()) {
      // Shelter state is copied once at the start, while the danger indicator is set only by its
      // first change.
      ShelterState.Set(m->State.Get());
      _state = m->State.OnValueChanged.Subscribe([this](const int& v) { ShelterState.Set(v); });
      _danger =
          m->DangerIndicator.OnValueChanged.Subscribe([this](const float& v) { DangerIndicator.Set(v); });
    }
  if (auto* lc = A::LevelController.Get()) lc->BloodOnFace = [this](float offset) { OnBloodOnFace(offset); };
  _sideDone = core::SubscribeScoped<EventSideMissionCompleted>(
      this, [this](const EventSideMissionCompleted&) { HandleSideMissionCompleted(); });
}

// The completed mark and the sound come at once, while the panel stays until HideSidePanel's wait
// is over.
void RunGist::HandleSideMissionCompleted() {
  SideMissionCompleted.Set(true);
  if (auto* ui = A::UISoundsManager.Get()) ui->PlayUIClip(Books::SoundEffects().MissionDoneSound.clip);
  StartRoutine(HideSidePanel());
}

engine::Routine RunGist::HideSidePanel() {
  co_await engine::WaitSeconds{3.0f};
  IsSideMissionShowInfo.Set(false);
}

RunGist::AddonSequence RunGist::GetShowAddons() {
  // The game tutorial joins the display in the first story missions once it exists.
  return {};
}

void RunGist::FillMission() {
  const bool endless = Global::RunType() == ERunType::Endless;
  ShowMissionProgress.Set(!endless);
  ShowDistance.Set(endless);
  // The progress and distance flags are set before the early returns, so a run without a mission
  // still shows the right one of the two.
  if (!Global::HasCurrentMission()) return;
  const MissionParams& mission = Global::CurrentMission().Mission;
  if (mission.Tasks.empty()) return;
  const MissionTask& main = mission.MainTask();
  IsMission.Set(main.MissionType != EMissionType::Free);
  MissionDesc.Set(MissionTexts::GetShort(mission, false, true));
  NeededNCount.Set(static_cast<int>(main.NeededN));
  // The size check also guards Tasks[1] below; further tasks are not shown.
  if (mission.Tasks.size() > 1 && !endless) {
    IsSideMissionShowInfo.Set(true);
    SideMissionDesc.Set(MissionTexts::GetShort(mission, false, false));
    SideNeededNCount.Set(static_cast<int>(mission.Tasks[1].NeededN));
  }
}

void RunGist::UpdatedNMission(float progress) {
  // The counter shows a rounded number while the bar uses the exact one: progress 2.6 of 10 shows
  // 3 and fills 0.26.
  CurrentNCount.Set(static_cast<int>(std::lround(progress)));
  // A target of 0 is skipped to avoid dividing by it, and overshoot is cut: 12 of 10 gives a full
  // bar.
  if (NeededNCount.Get() > 0) MainMissionProgress.Set(std::clamp(progress / NeededNCount.Get(), 0.0f, 1.0f));
}

void RunGist::UpdatedNSideMission(float progress) {
  SideCurrentNCount.Set(static_cast<int>(std::lround(progress)));
}

void RunGist::MissionCompletedAction() {
  // The slow motion lasts until something sets the scale again, for example SetPauseState when the
  // run ends.
  core::TimeScaleManager::SetGameScale(0.05f);
  if (auto* ui = A::UISoundsManager.Get()) ui->PlayUIClip(Books::SoundEffects().MissionDoneSound.clip);
  MissionCompleted.Set(true);
  ShowMissionProgress.Set(false);
  IsSideMissionShowInfo.Set(false);
}

void RunGist::SetGrenadeAmmo(int current) { GrenadeAmmo.Set(current); }

// Looks the counter up by object name on each call. The result is null when the name is empty, or
// the object or its component is absent, so callers check it.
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
  // A negative start time means that Go has not been called yet; until then the report is left
  // untouched.
  if (_startTime < 0) return;
  RunReport& r = RunReport::Current();
  r.started = true;
  r.mission = Global::MissionIndex;
  r.meters = Distance();
  r.kills = Killed();
  r.shots = Weapon::shotsFired;
  r.hits = Weapon::hitsLanded;
  r.barrels = Barrel::exploded;
  r.grenades = GrenadeLauncher::thrown;
  r.limbs = AvatarFX::limbsDetached;
  // The time stops at the end of the run, but the other figures go on being refreshed, so the
  // report also takes in the final results.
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

// Puts the run in a playing state before the level starts: clock, sound, full speed and equipment
// are set first, and StartPlay comes last.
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
  // Values outside the range are cut to it, so 120 shows as 100 and -5 as 0.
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
  // Setting ammo also brings the display back after DisableAmmo.
  AmmoVisible.Set(true);
}

void RunGist::DisableAmmo() { AmmoVisible.Set(false); }

// The single place where the pause flag, the sound, the game scale and Global::Pause change
// together; setting one of them elsewhere would let them drift apart. Leaving the pause sets full
// speed, whatever the scale was before it.
void RunGist::SetPauseState(bool isPause) {
  Pause.Set(isPause);
  // The pause screen silences the game; playing again brings the settings' volumes back.
  SoundSettings::Mute(isPause);
  core::TimeScaleManager::SetGameScale(isPause ? 0.0f : 1.0f);
  Global::Pause = isPause;
}

// A toggle that serves both directions: PauseGist::ToGame also calls it to resume and then
// switches back to the run display itself.
void RunGist::InvertPause(bool showPauseMenu) {
  SetPauseState(!Pause.Get());
  if (showPauseMenu)
    if (BaseGist* parent = Parent())
      parent->SwitchSubState(dynamic_cast<core::StateGist*>(parent->Gist("PauseGist")));
}

void RunGist::OnReloadButton() {
  if (Global::Pause) return;
  if (auto* p = A::Player.Get()) p->ReloadWeapon();
}

// Chooses the zones to splash from the sideways offset, where a zone listed twice is drawn from
// twice. An offset of 0.2 gives all three zones, 0.5 gives the centre twice and the right, and
// -0.9 gives the centre and the left.
std::vector<EBloodZone> RunGist::BloodZones(float offset) {
  const EBloodZone side = offset > 0 ? EBloodZone::Right : EBloodZone::Left;
  const float a = std::fabs(offset);
  if (a < 0.35f) return {EBloodZone::Center, EBloodZone::Right, EBloodZone::Left};
  if (a < 0.7f) return {EBloodZone::Center, EBloodZone::Center, side};
  return {EBloodZone::Center, side};
}

void RunGist::OnBloodOnFace(float offset) {
  ++_bloodSplashes;
  _lastBloodOffset = offset;
  auto shuffle = [](std::vector<engine::Handle<engine::GameObject>>& list) {
    // Swaps each entry with a random one at or before it. The upper bound of Next is exclusive, so
    // i + 1 lets an entry stay in place.
    for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
      std::swap(list[i], list[core::Rnd::Next(0, i + 1)]);
  };
  for (auto& list : _bloods) shuffle(list);
  std::vector<engine::Handle<engine::GameObject>> taken;
  for (EBloodZone zone : BloodZones(offset)) {
    auto& list = _bloods[static_cast<int>(zone)];
    shuffle(list);
    // With fewer than three images the range below would be empty. Three images always give 2, and
    // five give 2 to 4.
    if (list.size() < 3) continue;
    const int count = core::Rnd::Next(2, static_cast<int>(list.size()));  // 2 .. size - 1
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = list[i].Get();
      auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
      // Images still visible from an earlier splash are passed over, so two routines do not fight
      // over their alpha. When the centre is drawn from twice, an image may be taken twice; Splash
      // then just writes the same values to it again.
      if (image && image->color.a < 0.01f) taken.push_back(list[i]);
    }
  }
  // If the display is inactive the chosen images are dropped. They have not been touched yet, so
  // nothing needs undoing.
  if (!taken.empty() && gameObject().activeInHierarchy()) StartRoutine(Splash(std::move(taken)));
}

// Alpha and scale over a splash's life (t in 0..1): a quick rise, then a slow fade while it spreads.
engine::Routine RunGist::Splash(std::vector<engine::Handle<engine::GameObject>> images) {
  constexpr double kSeconds = 5.0;
  constexpr float kPeakAlpha = 0.45f;  // splashes overlap: fully opaque ones hid the street
  for (auto& h : images)
    if (h) h->SetActive(true);
  // Unscaled time lets a splash run its full length even while the game is paused or slowed.
  const double start = engine::Time::unscaledTime;
  for (;;) {
    const float t = static_cast<float>(std::min(1.0, (engine::Time::unscaledTime - start) / kSeconds));
    // Alpha is 0.225 at t = 0.04, peaks at 0.45 at t = 0.08 (0.4 seconds in), is back to 0.225 at
    // t = 0.54 and reaches 0 at t = 1.
    const float alpha = kPeakAlpha * (t < 0.08f ? t / 0.08f : 1.0f - (t - 0.08f) / 0.92f);
    const float scale = 1.0f + 0.12f * t;
    for (auto& h : images)
      if (engine::GameObject* go = h.Get()) {
        if (auto* image = go->GetComponent<engine::Image>()) image->color.a = std::max(alpha, 0.0f);
        go->transform().SetLocalScale({scale, scale, 1.0f});
      }
    // Tested after the values are written, so the final step at t = 1 is applied before the loop
    // ends.
    if (t >= 1.0f) break;
    co_await engine::WaitFrame{};
  }
  for (auto& h : images)
    if (engine::GameObject* go = h.Get()) {
      // Zero alpha is what marks an image as free for the next OnBloodOnFace.
      if (auto* image = go->GetComponent<engine::Image>()) image->color.a = 0;
      go->SetActive(false);
    }
}

void RunGist::EndGame() {
  // The end can be asked for more than once, for instance by PauseGist::ToMenu after the run is
  // already over; only the first call counts. The flag also freezes the time in Update.
  if (_ended) return;
  _ended = true;
  if (auto* fps = Counter()) fps->StopCounter();
  // Set for any ending, including a quit from the pause menu with the player still alive.
  PlayerDead.Set(true);
  Player* player = A::Player.Get();
  PlayerHealth* health = player ? player->GetHealth() : nullptr;
  // A living or absent player pauses the game at once. After a death the game runs on for two more
  // seconds, and the handle covers the case that this gist is destroyed meanwhile.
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
  // The finish screen takes over with the mission judge's results (none without a judge).
  FinishResults results;
  if (core::BaseA::HasLogic<MissionJudgeLogic>()) {
    const MissionStars stars = core::BaseA::Logic<MissionJudgeLogic>().GetMissionResult();
    // The values are positional: main, perfect, side must follow the order of the fields in
    // FinishResults.
    results = {stars.IsMainComplete, stars.IsPerfectComplete, stars.IsSideComplete};
  }
  if (BaseGist* parent = Parent())
    if (auto* finish = dynamic_cast<FinishGist*>(parent->Gist("FinishGist"))) {
      // The finish screen becomes the parent's active state before it receives the numbers.
      parent->SwitchSubState(finish);
      finish->Finish(kills, meters, results);
    }
  // Published after the switch, so subscribers find the finish screen, if there is one, already in
  // place.
  core::BusEventManager<EventRunFinished>::Publish(this, EventRunFinished());
  if (RunReport::QuitAtEnd) {
    // A frame for the report to take the end, then the normal quit path.
    core::RoutineHelper::RunIenumerator(QuitSoon(), core::ERoutineHolder::Game);
  }
}

}  // namespace game
