#pragma once
// The run scene's screen root, placed on the run scene's canvas: it activates itself when it starts,
// opens the intro and shows the new-enemy meeting for the whole scene (and the developer overlay
// when the developer record asks for it; F3 cycles its modes). The back key (Escape) closes an open
// dialog or enemy card first, otherwise pauses or resumes the run.
#include <string>

#include "core/gist/BaseGist.h"

namespace game {

class RunSceneGist final : public core::StateGist {
 public:
  // For screenshots of a run (--open): "pause", "message" or "meet" opens the pause screen, a message
  // box or a new enemy's card a third of a second after the display is first shown; empty: nothing.
  static inline std::string OpenOnStart;

  static void Describe(engine::meta::Members<RunSceneGist>&) {}
  // What the back key does now (also called by tests).
  void HandleBack();
  void Update() override;

 protected:
  void HandleStart() override;
  core::StateGist* GetInitialSubState() override;
  AddonSequence GetShowAddons() override;

 private:
  void OpenRequested();
  int _shownFrames = 0;
};

}  // namespace game
