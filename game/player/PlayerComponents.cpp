/*
 * Ties component classes for weapons, targeting and grenades to the names under which templates
 * ask for them. Each name string is the link to the template data, so a renamed class must keep
 * its string unless the data changes with it.
 */
#include "game/player/PlayerComponents.h"

#include "engine/scene/DescribedFields.h"
#include "engine/scene/Templates.h"
#include "game/player/AimToTarget.h"
#include "game/player/Grenade.h"
#include "game/player/GrenadeLauncher.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerTargeting.h"
#include "game/player/TargetMarker.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponFX.h"
#include "game/player/WeaponSpawner.h"

namespace game {

void RegisterWeaponComponents() {
  using engine::RegisterDescribedComponent;
  RegisterDescribedComponent<Weapon>("Weapon");
  RegisterDescribedComponent<WeaponMacedonic>("WeaponMacedonic");
  RegisterDescribedComponent<WeaponBit>("WeaponBit");
  RegisterDescribedComponent<WFXFireQuad>("WFXFireQuad");
  RegisterDescribedComponent<WFXLightFlash>("WFXLightFlash");
  // These three classes use the plain template registration, while their neighbours,
  // TargetMarkerCircle among them, go through the described one; keep each class on its own kind
  // of call.
  engine::Templates::RegisterComponent<OnReloadSupport>("OnReloadSupport");
  engine::Templates::RegisterComponent<WeaponSpawner>("WeaponSpawner");
  engine::Templates::RegisterComponent<TargetMarker>("TargetMarker");
  RegisterDescribedComponent<TargetMarkerCircle>("TargetMarkerCircle");
  RegisterDescribedComponent<PlayerTargeting>("PlayerTargeting");
  RegisterDescribedComponent<AimToTarget>("AimToTarget");
  RegisterDescribedComponent<PlayerAttack>("PlayerAttack");
  RegisterDescribedComponent<GrenadeLauncher>("GrenadeLauncher");
  RegisterDescribedComponent<Grenade>("Grenade");
}

}  // namespace game
