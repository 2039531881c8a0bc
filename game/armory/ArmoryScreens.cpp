/*
 * Makes the armory's types known by name, so templates that refer to them by those strings can be
 * built. RegisterArmoryScreens has to run before such a template is loaded.
 */
#include "game/armory/ArmoryScreens.h"

#include "game/armory/AmmunitionDialogGist.h"
#include "game/armory/AmmunitionSelectGist.h"
#include "game/armory/EquipSelectGist.h"
#include "game/armory/EquipmentItemHolder.h"
#include "game/armory/ExploSelectGist.h"
#include "game/armory/LoadingWeaponGist.h"
#include "game/armory/OrientationLayout.h"
#include "game/armory/WeaponSelectGist.h"

namespace game {

void RegisterArmoryScreens() {
  // The flag lives as long as the program, so a second call returns before it registers anything
  // twice.
  static bool done = false;
  if (done) return;
  done = true;
  core::RegisterGist<LoadingWeaponGist>("LoadingWeaponGist");
  core::RegisterGist<AmmunitionSelectGist>("AmmunitionSelectGist");
  core::RegisterGist<WeaponSelectGist>("WeaponSelectGist");
  core::RegisterGist<EquipSelectGist>("EquipSelectGist");
  core::RegisterGist<ExploSelectGist>("ExploSelectGist");
  core::RegisterGist<AmmunitionDialogGist>("AmmunitionDialogGist");
  core::RegisterGist<EquipmentItemHolder>("EquipmentItemHolder");
  core::RegisterGist<WeaponToggleContext>("WeaponToggleContext");
  // AmmunitionModel goes through RegisterBndFields and gets no name string here, unlike the gists
  // and item views above.
  core::RegisterBndFields<AmmunitionModel>();
  engine::RegisterDescribedComponent<OrientationLayout>("OrientationLayout");
}

}  // namespace game
