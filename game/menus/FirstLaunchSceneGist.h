#pragma once
// The first-launch scene's screen root (placed on its canvas): it activates itself when the scene
// starts and shows the privacy notice.
#include "core/gist/BaseGist.h"

namespace game {

class FirstLaunchSceneGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<FirstLaunchSceneGist>&) {}

 protected:
  void HandleStart() override;
  void HandleActivate() override;
};

}  // namespace game
