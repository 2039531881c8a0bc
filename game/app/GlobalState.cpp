#include "game/app/GlobalState.h"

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
}

}  // namespace game::GlobalState
