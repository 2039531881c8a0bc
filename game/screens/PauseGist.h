#pragma once
// The pause screen: the game stands still and is silent; resume goes back to the display, the menu
// button ends the run. However it is left, the sound comes back.
#include "core/gist/BaseGist.h"

namespace game {

class PauseGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<PauseGist>&) {}
  // Resume: sound back, pause off, the display shown.
  void ToGame();
  // Quit the run: resume, then end it.
  void ToMenu();

 protected:
  void HandleAwake() override;
  void HandleActivate() override;
  void HandleDeactivate() override;
};

}  // namespace game
