#include "game/app/GlobalState.h"

#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/app/Startup.h"

#include "core/state/GlobalState.h"
#include "game/app/SceneRoots.h"
#include "game/app/StatesManager.h"
#include "game/books/Books.h"
#include "game/data/Prefs.h"

namespace game::GlobalState {

void Reset() {
  core::GlobalState::Reset();
  Prefs::Clear();
  Books::ResetForTests();
  AStart::ResetForTests();
  StatesManager::Reset();
  Global::ResetForTests();
  Startup::RequestedMission = 0;
  A::ResetRunLinks();
}

}  // namespace game::GlobalState
