/*
 * Hands over to the armory from a routine started on activation, which ends without switching if
 * the parent has moved on.
 */
#include "game/armory/LoadingWeaponGist.h"

#include "game/armory/AmmunitionSelectGist.h"

namespace game {

void LoadingWeaponGist::HandleActivate() { StartRoutine(SwitchNextFrame()); }

engine::Routine LoadingWeaponGist::SwitchNextFrame() {
  co_await engine::WaitFrame{};
  BaseGist* parent = Parent();
  if (!parent || parent->ActiveSubState() != this) co_return;
  parent->SwitchSubState<AmmunitionSelectGist>();
}

}  // namespace game
