#include "game/screens/PauseGist.h"

#include "core/utils/Extensions.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/app/A.h"
#include "game/screens/RunGist.h"
#include "game/sound/SoundSettings.h"

namespace game {

void PauseGist::HandleAwake() {
  engine::GameObject* root = UIRoot();
  if (!root) return;
  auto wire = [&](const char* name, void (PauseGist::*handler)()) {
    if (auto* go = core::FindChildWithName(*root, name))
      if (auto* b = go->GetComponent<engine::Button>())
        b->onClick.AddListener([this, handler] { (this->*handler)(); });
  };
  wire("ButtonResume", &PauseGist::ToGame);
  wire("ButtonMenu", &PauseGist::ToMenu);
}

void PauseGist::HandleActivate() { SoundSettings::Mute(true); }

// Leaving the pause screen by any path (resume, menu, a dialog switching states) restores the sound.
void PauseGist::HandleDeactivate() { SoundSettings::Mute(false); }

void PauseGist::ToGame() {
  SoundSettings::Mute(false);
  RunGist* run = A::RunGist.Get();
  if (run && run->Pause.Get()) run->InvertPause(true);
  if (BaseGist* parent = Parent()) parent->SwitchSubState<RunGist>();
}

void PauseGist::ToMenu() {
  ToGame();
  if (RunGist* run = A::RunGist.Get()) run->EndGame();
}

}  // namespace game
