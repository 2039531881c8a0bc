#pragma once
// The player's three weapons of a run (primary, secondary, and the special weapon found in a box),
// the input actions that reach them (attack, switch, reload, grenade) and the pick-ups of ammunition
// and weapon boxes. On the player object, beside PlayerTargeting; one per run (Instance).
#include <functional>
#include <optional>
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/data/EWeapon.h"
#include "game/player/IPlayerAttack.h"
#include "game/player/Weapon.h"

namespace engine {
class Animation;
}

namespace game {

class PlayerTargeting;
class WeaponSpawner;

// The grenade launcher as the attack sees it (it arrives with the explosives).
class IGrenadeLauncher {
 public:
  virtual ~IGrenadeLauncher() = default;
  virtual void Go() = 0;
  virtual bool Ready() const = 0;
  virtual void Attack(IFieldObject* curTarget, PlayerTargeting* targeting) = 0;
};

class PlayerAttack final : public engine::Component, public IPlayerAttack {
 public:
  static constexpr float kAutoSwitchDelay = 0.2f;
  static constexpr float kGrenadeDelay = 0.2f;
  static constexpr float kGrenadeCooldown = 0.5f;
  static constexpr float kSwitchShow = 0.25f;
  static constexpr float kSwitchCooldown = 0.5f;

  static PlayerAttack* Instance();
  // What the run provides: the game is paused; the mission's box weapon; the minigun run speed;
  // the interface sound of a collected box. Unwired: not paused, no box weapon.
  static inline std::function<bool()> IsPaused;
  static inline std::function<std::optional<EWeapon>()> MissionBoxWeapon;
  static inline std::function<void()> OnMinigunSpeed;
  static inline std::function<void()> OnCollectBox;

  IGrenadeLauncher* GrenadeLauncher = nullptr;
  std::string hideShowClip = "HideShow";
  bool _swithCooldown = false;

  Weapon* CurrentWeapon() const { return _current.Get(); }
  Weapon* OtherWeapon() const { return _other.Get(); }
  Weapon* primaryWeapon() const { return _primary.Get(); }
  Weapon* secondaryWeapon() const { return _secondary.Get(); }
  Weapon* specialWeapon() const { return _special.Get(); }
  Weapon* weaponInBox() const { return _inBox.Get(); }
  PlayerTargeting* targeting() const { return _targeting.Get(); }

  void Go() override;
  void Attack() override;
  void AttackGrenade() override;
  void SwitchWeapon() override;
  void Reload() override;
  bool SwitchToWeapon(Weapon* weapon, bool force);
  void SwitchToSpecialWeapon(EWeapon box);
  void HideWeapon(Weapon* weapon);
  void ShowWeapon(Weapon* weapon);
  // A trigger the player's collider entered: "Ammo..." boxes and the four weapon boxes.
  // A pick-up touched by the player: an ammunition box or a weapon box. True when the object was one
  // (it is taken off the street by the caller), false for anything else.
  bool OnPickUp(const std::string& objectName);

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::meta::Members<PlayerAttack>& m) {
    m.Field("hideShowClip", &PlayerAttack::hideShowClip);
  }

 private:
  bool Paused() const { return IsPaused && IsPaused(); }
  void PlayHideShow();
  engine::Handle<Weapon> _current, _other, _primary, _secondary, _special, _inBox;
  engine::Handle<PlayerTargeting> _targeting;
  engine::Handle<engine::Animation> _hideShow;
};

}  // namespace game
