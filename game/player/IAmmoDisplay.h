#pragma once
// The ammunition display of the run screen, as the weapons reach it (the run screen implements it).
namespace game {

class IAmmoDisplay {
 public:
  virtual ~IAmmoDisplay() = default;
  virtual void SetAmmo(int magazine, int reserve) = 0;
  // Hides the counter (the bat has none).
  virtual void DisableAmmo() = 0;
  // Pieces of the chosen explosive left for the run (the grenade launcher's counter).
  virtual void SetGrenadeAmmo(int count) { (void)count; }
};

}  // namespace game
