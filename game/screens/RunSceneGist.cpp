/*
 * Runs the root of the run scene: it activates itself, names the first sub-state and the addon,
 * and polls the keys each frame. A pending start-up request is served before the keys are read.
 * What the back key does depends on which dialog, card or sub-state is open at that moment.
 */
#include "game/screens/RunSceneGist.h"

#include "engine/input/Input.h"
#include "game/data/DevPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/lang/LangKeys.h"
#include "game/screens/DevGameGist.h"
#include "game/screens/EnergyDialogGist.h"
#include "game/screens/GameIntroGist.h"
#include "game/screens/MsgGist.h"
#include "game/screens/NewMeetGist.h"
#include "game/screens/PauseGist.h"
#include "game/screens/RunGist.h"

namespace game {

void RunSceneGist::HandleStart() {
  Activate();
  if (Prefs::Dev && Prefs::Dev->DevContextState != EDevContextState::None) ActivateAddon<DevGameGist>();
}

core::StateGist* RunSceneGist::GetInitialSubState() { return Gist<GameIntroGist>(); }

RunSceneGist::AddonSequence RunSceneGist::GetShowAddons() { return {AddonOf<NewMeetGist>()}; }

void RunSceneGist::OpenRequested() {
  auto* run = dynamic_cast<RunGist*>(ActiveSubState());
  // The counter comes last in the condition, so only frames with the run display active are
  // counted; the first 19 return and the 20th opens the request.
  if (!run || !run->IsActivated() || ++_shownFrames < 20) return;
  const std::string what = OpenOnStart;
  // Clearing the request first makes it one-shot, because Update calls here only while it is not
  // empty.
  OpenOnStart.clear();
  if (what == "pause") {
    run->InvertPause(true);
  } else if (what == "message") {
    if (MsgGist* box = MsgGist::I()) box->ShowInfo(LangKeys::Dead3Tip.ToString());
  } else if (what == "meet") {
    if (auto* meet = Gist<NewMeetGist>()) meet->OnNewMeet(EFieldObject::Hunter);
  }
}

void RunSceneGist::Update() {
  if (!OpenOnStart.empty()) OpenRequested();
  if (engine::Input::GetKeyDown("escape")) HandleBack();
  if (engine::Input::GetKeyDown("f3"))
    if (auto* dev = Gist<DevGameGist>()) {
      if (!dev->IsActivated()) dev->Activate();
      dev->ChangeDevContextState();
    }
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
  // This addon is shown along with the scene, so IsShow decides whether a card is open, not
  // activation.
  if (auto* meet = dynamic_cast<NewMeetGist*>(GetInstancedGist("NewMeetGist")); meet && meet->IsShow.Get()) {
    meet->HandlerToGame();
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
