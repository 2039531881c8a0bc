/*
 * Fills the function hooks of the fighting and music classes, so that they can ask about the run
 * without knowing who holds it. Each hook looks its object up at the moment of the call and falls
 * back to a neutral answer when there is none, so one installation serves run after run. The
 * shared counters are a separate matter: ARun zeroes them through ResetFightFigures when its scene
 * is set up.
 */
#include "game/app/FightLinks.h"

#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/effects/BloodController.h"
#include "game/player/EquipLogic.h"
#include "game/player/GrenadeLauncher.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerTargeting.h"
#include "game/player/TargetMarker.h"
#include "game/player/WeaponSpawner.h"
#include "game/run/Barrel.h"
#include "game/run/EnviromentSwitcher.h"
#include "game/run/LevelController.h"
#include "game/screens/RunGist.h"
#include "game/sound/InteractiveMusicPlayer.h"
#include "game/sound/UISoundsManager.h"

namespace game {

void InstallFightLinks() {
  // The pointer leads to the controller's own list, not to a copy, so a caller should ask again
  // instead of keeping it past the run. Null means there is no controller, which differs from an
  // empty list.
  PlayerTargeting::FieldObjects = []() -> const std::vector<IFieldObject*>* {
    auto* lc = A::LevelController.Get();
    return lc ? &lc->GetObjectsList() : nullptr;
  };
  // A distance of zero or less means no limit: 0 becomes 1e9, while 35 stays 35.
  PlayerTargeting::EnvironmentMaxTargetDistance = [] {
    auto* env = A::EnviromentSwitcher.Get();
    return env && env->GetMaxTargetDistance() > 0 ? env->GetMaxTargetDistance() : 1e9f;
  };
  // ARun registers EquipLogic only when the save records are ready, so its presence is asked
  // first; a factor of 1 leaves the speed unchanged.
  PlayerTargeting::TargetSpeedMultiplier = [] {
    return core::BaseA::HasLogic<EquipLogic>() ? core::BaseA::Logic<EquipLogic>().TargetSpeedMultiplier()
                                               : 1.0f;
  };
  TargetMarkerCircle::RunEnded = [] {
    auto* lc = A::LevelController.Get();
    return lc && lc->IsEnded();
  };
  PlayerAttack::IsPaused = [] { return Global::Pause; };
  // HasCurrentMission must come first: CurrentMission would otherwise pick a mission from the book
  // and keep it, merely because a weapon asked.
  PlayerAttack::MissionBoxWeapon = []() -> std::optional<EWeapon> {
    return Global::HasCurrentMission() ? Global::CurrentMission().GetWeaponSpawn() : std::nullopt;
  };
  PlayerAttack::OnMinigunSpeed = [] {
    if (auto* p = A::Player.Get())
      if (auto* m = p->GetMovement()) m->TakeMinigun();
  };
  PlayerAttack::OnCollectBox = [] {
    auto* p = A::Player.Get();
    auto* ui = UISoundsManager::Current();
    if (p && ui) ui->PlayUIClip(p->collectBoxClip.clip);
  };
  WeaponSpawner::MissionOverrides = [] {
    WeaponSpawner::Overrides o;
    // The same guard as for the box weapon; without a mission the overrides keep their default
    // values.
    if (!Global::HasCurrentMission()) return o;
    const MissionParams& m = Global::CurrentMission().Mission;
    o.IsWeaponOverride = m.IsWeaponOverride;
    o.Weapon1Override = m.Weapon1Override;
    o.Weapon2Override = m.Weapon2Override;
    return o;
  };
  Weapon::Recoil = [](bool big) {
    if (auto* p = A::Player.Get()) big ? p->BigGunAnimate() : p->SmallGunAnimate();
  };
  Weapon::RunInProgress = [] { return Global::RunInProgress; };
  Weapon::FindRunScreen = []() -> IAmmoDisplay* { return A::RunGist.Get(); };
  Weapon::StaticHitEffect = [](const engine::RaycastHit& hit) {
    if (auto* blood = BloodController::Instance()) blood->SpawnStaticHitFX(hit.point, hit.normal);
  };
  InteractiveMusicPlayer::DangerScore = [] {
    auto* lc = A::LevelController.Get();
    return lc ? lc->GetSituationDangerScore() : 0.0f;
  };
  InteractiveMusicPlayer::LastHottestSituation = [] {
    auto* attack = PlayerAttack::Instance();
    Weapon* primary = attack ? attack->primaryWeapon() : nullptr;
    return primary ? primary->lastTimeHottestSituation : -100.0;
  };
}

// These counters are static members and outlive the run's objects, so without this a second run
// would go on from the figures of the first.
void ResetFightFigures() {
  Weapon::shotsFired = 0;
  Weapon::hitsLanded = 0;
  Barrel::exploded = 0;
  Barrel::alarms = 0;
  GrenadeLauncher::thrown = 0;
  AvatarFX::limbsDetached = 0;
}

}  // namespace game
