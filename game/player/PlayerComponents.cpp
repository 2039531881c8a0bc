#include "game/player/PlayerComponents.h"

#include "engine/scene/DescribedFields.h"
#include "engine/scene/Templates.h"
#include "game/player/Weapon.h"

namespace game {

void RegisterWeaponComponents() {
  using engine::RegisterDescribedComponent;
  RegisterDescribedComponent<Weapon>("Weapon");
  RegisterDescribedComponent<WeaponMacedonic>("WeaponMacedonic");
  RegisterDescribedComponent<WeaponBit>("WeaponBit");
  engine::Templates::RegisterComponent<OnReloadSupport>("OnReloadSupport");
}

}  // namespace game
