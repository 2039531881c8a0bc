#include "game/screens/RunSceneGist.h"

#include "engine/input/Input.h"
#include "game/screens/EnergyDialogGist.h"
#include "game/screens/GameIntroGist.h"
#include "game/screens/MsgGist.h"
#include "game/screens/PauseGist.h"
#include "game/screens/RunGist.h"

namespace game {

void RunSceneGist::HandleStart() { Activate(); }

core::StateGist* RunSceneGist::GetInitialSubState() { return Gist<GameIntroGist>(); }

void RunSceneGist::Update() {
  if (engine::Input::GetKeyDown("escape")) HandleBack();
}

void RunSceneGist::HandleBack() {
  auto open = [](const char* type) -> core::BaseGist* {
    core::BaseGist* g = GetInstancedGist(type);
    return g && g->IsActivated() ? g : nullptr;
  };
  if (auto* box = open("MsgGist")) {
    box->Deactivate();
    return;
  }
  if (auto* energy = open("EnergyDialogGist")) {
    energy->Deactivate();
    return;
  }
  core::StateGist* active = ActiveSubState();
  if (auto* pause = dynamic_cast<PauseGist*>(active)) {
    pause->ToGame();
  } else if (auto* run = dynamic_cast<RunGist*>(active); run && !run->Ended()) {
    run->InvertPause(true);
  }
}

}  // namespace game
