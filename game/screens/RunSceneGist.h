#pragma once
// The run scene's screen root, placed on the run scene's canvas: it activates itself when it starts
// and opens the intro. The back key (Escape) closes an open dialog first, otherwise pauses or
// resumes the run.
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
};

}  // namespace game
