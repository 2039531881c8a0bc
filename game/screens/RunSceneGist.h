#pragma once
// The run scene's screen root, placed on the run scene's canvas: it activates itself when it starts,
// opens the intro and shows the new-enemy meeting for the whole scene (and the developer overlay
// when the developer record asks for it; F3 cycles its modes). The back key (Escape) closes an open
// dialog or enemy card first, otherwise pauses or resumes the run.
#include "core/gist/BaseGist.h"

namespace game {

class RunSceneGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<RunSceneGist>&) {}
  // What the back key does now (also called by tests).
  void HandleBack();
  void Update() override;

 protected:
  void HandleStart() override;
  core::StateGist* GetInitialSubState() override;
  AddonSequence GetShowAddons() override;
};

}  // namespace game
