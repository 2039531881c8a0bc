/*
 * Puts the process-wide state back layer by layer: the core library first, then the game's own
 * holders, by their reset functions or by plain assignment.
 */
#include "game/app/GlobalState.h"

#include "core/state/GlobalState.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/app/SceneRoots.h"
#include "game/app/Startup.h"
#include "game/app/StatesManager.h"
#include "game/books/Books.h"
#include "game/data/Prefs.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponSpawner.h"
#include "game/services/CloudSync.h"
#include "game/sound/Music.h"

namespace game::GlobalState {

void Reset() {
  core::GlobalState::Reset();
  Prefs::Clear();
  Books::ResetForTests();
  AStart::ResetForTests();
  StatesManager::Reset();
  CloudSync::Install(nullptr);  // its logic went with the registry
  Music::LastMusicTrack = 0;
  Weapon::ForgetRunScreen();
  Weapon::shotsFired = Weapon::hitsLanded = 0;
  WeaponSpawner::TestWeapon.reset();
  // A story mission held here points into the books reset above; letting go of it does not touch
  // the entry, so it can come after them.
  Global::ResetForTests();
  Startup::RequestedMission = 0;
  A::ResetRunLinks();
}

}  // namespace game::GlobalState
