/*
 * Routes the player's input to the weapons and handles box pick-ups. Awake spawns the weapons and
 * shows the primary; from then on _current names the weapon in use and _other the one before it.
 * Switching and grenade throws share one cooldown flag, which blocks firing, reloading and further
 * switches until a delayed step clears it. Picking up a weapon box makes _special current, and
 * manual switching ends there. Weapons are held by handles, so delayed steps look them up again
 * before use.
 */
#include "game/player/PlayerAttack.h"

#include "core/bus/BusEventManager.h"
#include "core/timing/RoutineHelper.h"
#include "engine/anim/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/events/EventTakeAmmoBox.h"
#include "game/player/GrenadeLauncher.h"
#include "game/player/PlayerTargeting.h"
#include "game/player/WeaponSpawner.h"

namespace game {

namespace {
engine::Handle<PlayerAttack>& InstanceHandle() {
  static engine::Handle<PlayerAttack> instance;
  return instance;
}

// Both arguments are taken by value, so they live in the routine's frame for the whole wait.
engine::Routine After(float seconds, std::function<void()> action) {
  co_await engine::WaitSeconds{seconds};
  action();
}
}  // namespace

PlayerAttack* PlayerAttack::Instance() { return InstanceHandle().Get(); }

void PlayerAttack::Awake() {
  InstanceHandle() = this;
  _targeting = gameObject().GetComponent<PlayerTargeting>();
  for (auto* anim : gameObject().GetComponentsInChildren<engine::Animation>(true)) {
    // Picks the first animation below the player that knows the hide-and-show clip; without one,
    // switches happen with no animation.
    if (anim->GetState(hideShowClip)) {
      _hideShow = anim;
      break;
    }
  }
  auto* spawner = gameObject().GetComponentInChildren<WeaponSpawner>(true);
  if (!spawner) {
    // The weapon rig may hang under the camera rig, which follows the player.
    auto spawners = engine::SceneManager::FindObjectsOfType<WeaponSpawner>(true);
    if (!spawners.empty()) spawner = spawners.front();
  }
  if (!spawner) {
    engine::Log::Error("PlayerAttack on " + gameObject().name() + " has no WeaponSpawner below it");
    return;
  }
  _primary = spawner->Spawn(true);
  _secondary = spawner->Spawn(false);
  if (MissionBoxWeapon) {
    if (std::optional<EWeapon> box = MissionBoxWeapon()) {
      // The box weapon is made and initialised now but stays hidden until its box is picked up.
      _inBox = spawner->SpawnSpecial(*box);
      if (_inBox) {
        _inBox->Init();
        HideWeapon(_inBox.Get());
      }
    }
  }
  if (_secondary) HideWeapon(_secondary.Get());
  if (_primary) ShowWeapon(_primary.Get());
  _current = _primary;
  _other = _secondary;
  if (_primary) _primary->Init();
  if (_secondary) _secondary->Init();
  // Targeting needs the starting weapon's time to critical; SwitchToWeapon repeats this for each
  // later weapon.
  if (_targeting && _primary) {
    _targeting->targetTime = _primary->weaponParams.timeToCritical;
    _targeting->SetWeapon(_primary.Get());
  }
  // Looks the player up at each call, so this static hook never holds a pointer to a destroyed
  // player.
  Weapon::AttackAgain = [] {
    if (auto* a = Instance()) a->Attack();
  };
}

void PlayerAttack::OnDestroy() {
  // Leaves the handle alone if another player has taken it over.
  if (InstanceHandle().Get() == this) InstanceHandle().Reset();
}

void PlayerAttack::Go() {
  if (_primary) _primary->Go();
  // A launcher that woke before this component found no Instance to register with, so it is
  // searched for here.
  if (!GrenadeLauncher) {
    // The launcher hangs on the camera rig, which may have woken first.
    auto launchers = engine::SceneManager::FindObjectsOfType<game::GrenadeLauncher>(true);
    if (!launchers.empty()) GrenadeLauncher = launchers.front();
  }
  if (GrenadeLauncher) GrenadeLauncher->Go();
}

void PlayerAttack::Attack() {
  if (Paused() || _swithCooldown) return;
  Weapon* current = _current.Get();
  if (!current) return;
  PlayerTargeting* t = _targeting.Get();
  // False from the weapon ends the call here, so targeting is not reduced and no automatic switch
  // is considered.
  if (!current->Attack(t ? t->curTarget() : nullptr, t)) return;
  if (t) t->LossTargeting(current->weaponParams.LossCriticalOnShoot);
  Weapon* other = _other.Get();
  // Switches automatically only if the other weapon still has ammunition, so two empty weapons do
  // not keep swapping.
  if (current->IsFullyEmpty() && other && !other->IsFullyEmpty()) {
    StartRoutine(After(kAutoSwitchDelay, [this] { SwitchWeapon(); }));
  }
}

void PlayerAttack::AttackGrenade() {
  if (Paused() || _swithCooldown || !GrenadeLauncher || !GrenadeLauncher->Ready()) return;
  PlayHideShow();
  _swithCooldown = true;
  // The throw comes 0.2 s after the press, in step with the hide animation, and the shared
  // cooldown ends at 0.5 s. The launcher is tested again because it may have been destroyed during
  // the wait.
  StartRoutine(After(kGrenadeDelay, [this] {
    PlayerTargeting* t = _targeting.Get();
    if (GrenadeLauncher) GrenadeLauncher->Attack(t ? t->curTarget() : nullptr, t);
    if (t && _current) t->LossTargeting(_current->weaponParams.LossCriticalOnShoot);
  }));
  StartRoutine(After(kGrenadeCooldown, [this] { _swithCooldown = false; }));
}

void PlayerAttack::SwitchWeapon() {
  // With the special weapon in hand there is nothing to switch to by hand.
  if (_special) return;
  SwitchToWeapon(_current == _primary ? _secondary.Get() : _primary.Get(), false);
}

bool PlayerAttack::SwitchToWeapon(Weapon* weapon, bool force) {
  // Force overrides only the cooldown; a null weapon or the one already in use is refused in
  // either case.
  if ((_swithCooldown && !force) || !weapon || weapon == _current.Get()) return false;
  // The roles change at once while the visible swap waits 0.25 s. The cooldown flag keeps Attack
  // from firing the new weapon before it is shown.
  _other = _current;
  _current = weapon;
  PlayHideShow();
  _swithCooldown = true;
  // A handle instead of the raw pointer, because the weapon may be destroyed before the delayed
  // steps run.
  engine::Handle<Weapon> next(weapon);
  StartRoutine(After(kSwitchShow, [this, next] {
    // Both regular weapons are hidden without asking which was visible, and then the new one is
    // shown.
    if (_primary) HideWeapon(_primary.Get());
    if (_secondary) HideWeapon(_secondary.Get());
    if (Weapon* w = next.Get()) {
      ShowWeapon(w);
      if (_targeting) {
        _targeting->targetTime = w->weaponParams.timeToCritical;
        _targeting->SetWeapon(w);
      }
    }
  }));
  StartRoutine(After(kSwitchCooldown, [this, next] {
    _swithCooldown = false;
    // An empty magazine is refilled as soon as the switch ends, with no need to press reload.
    if (Weapon* w = next.Get(); w && w->IsEmpty()) w->Reload();
  }));
  return true;
}

void PlayerAttack::SwitchToSpecialWeapon(EWeapon box) {
  // Only once per run; a box in a mission that names no box weapon does nothing.
  if (_special || !_inBox) return;
  _special = _inBox;
  // Forced, so a box touched in the middle of a switch or grenade throw still takes effect. The
  // weapon shown is the one Awake prepared for the mission; the argument only decides whether the
  // minigun speed hook is called.
  SwitchToWeapon(_special.Get(), true);
  if (box == EWeapon::Minigun && OnMinigunSpeed) OnMinigunSpeed();
}

void PlayerAttack::HideWeapon(Weapon* weapon) {
  if (!weapon) return;
  weapon->gameObject().SetActive(false);
  weapon->Stop();
}

void PlayerAttack::ShowWeapon(Weapon* weapon) {
  if (!weapon) return;
  weapon->gameObject().SetActive(true);
  // Clears a reload that was cut short by hiding; left set, the flag would make Reload refuse this
  // weapon.
  weapon->reloading = false;
  weapon->Show();
  weapon->UpdateGUI();
}

void PlayerAttack::Reload() {
  // A reload already under way is not restarted, and targeting is reset only when a new one
  // begins.
  if (Paused() || _swithCooldown || !_current || _current->reloading) return;
  _current->Reload();
  if (_targeting) _targeting->ResetTargeting();
}

bool PlayerAttack::OnPickUp(const std::string& name) {
  // Tests the start of the name, so \"Ammo\" followed by any suffix, such as a copy number, still
  // counts.
  if (name.rfind("Ammo", 0) == 0) {
    core::BusEventManager<EventTakeAmmoBox>::Publish(this, EventTakeAmmoBox());
    // The special weapon takes the ammunition alone once it is in use; before that, both regular
    // weapons receive it, including the hidden one.
    if (Weapon* special = _special.Get()) {
      special->AddAmmoToBag();
    } else {
      if (_primary) _primary->AddAmmoToBag();
      if (_secondary) _secondary->AddAmmoToBag();
    }
    if (OnCollectBox) OnCollectBox();
    return true;
  }
  static const std::pair<const char*, EWeapon> kBoxes[] = {{"BoxMinigun", EWeapon::Minigun},
                                                           {"BoxAKA", EWeapon::AKA},
                                                           {"BoxSpas", EWeapon::Spas12},
                                                           {"BoxFN", EWeapon::FnMag240G}};
  for (const auto& [prefix, weapon] : kBoxes) {
    if (name.rfind(prefix, 0) == 0) {
      SwitchToSpecialWeapon(weapon);
      // True even when the switch did nothing, for instance on a second box, so the caller still
      // removes the box.
      return true;
    }
  }
  return false;
}

void PlayerAttack::PlayHideShow() {
  if (engine::Animation* anim = _hideShow.Get()) anim->Play(hideShowClip);
}

}  // namespace game
