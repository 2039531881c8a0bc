#include "game/screens/PauseGist.h"

#include "engine/scene/GameObject.h"
#include "game/screens/RunGist.h"
#include "game/sound/SoundSettings.h"

namespace game {

void PauseGist::HandleAwake() {
  OnButton("ButtonResume", [this] { ToGame(); });
  OnButton("ButtonMenu", [this] { ToMenu(); });
}

void PauseGist::HandleActivate() { SoundSettings::Mute(true); }

// Leaving the pause screen by any path (resume, menu, a dialog switching states) restores the sound.
void PauseGist::HandleDeactivate() { SoundSettings::Mute(false); }

void PauseGist::ToGame() {
  SoundSettings::Mute(false);
  RunGist* run = Gist<RunGist>();
  if (run && run->Pause.Get()) run->InvertPause(true);
  if (BaseGist* parent = Parent()) parent->SwitchSubState<RunGist>();
}

void PauseGist::ToMenu() {
  ToGame();
  if (RunGist* run = Gist<RunGist>()) run->EndGame();
}

}  // namespace game
