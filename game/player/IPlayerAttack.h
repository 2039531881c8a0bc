#pragma once
// The routing point between the player's controls and his weapons: the attack component (weapons,
// targeting) implements it on the player's object, next to Player. PlayerInput sends the held
// actions here every frame; Player starts it with the run and reloads through it.
namespace game {

class IPlayerAttack {
 public:
  virtual ~IPlayerAttack() = default;
  // The run starts: weapons are made ready.
  virtual void Go() = 0;
  // Held fire, this frame.
  virtual void Attack() = 0;
  // Held grenade control, this frame.
  virtual void AttackGrenade() = 0;
  // Held weapon switch, this frame.
  virtual void SwitchWeapon() = 0;
  // Reload the current weapon.
  virtual void Reload() = 0;
};

}  // namespace game
