#pragma once
// The cover state every way into the armory passes: one frame after it is shown it opens the
// armory, but only while it is still the parent's active state (a screen opened in that frame, such
// as the shop, is not overridden).
#include "core/gist/BaseGist.h"
#include "engine/scene/Routine.h"

namespace game {

class LoadingWeaponGist final : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<LoadingWeaponGist>&) {}

 protected:
  void HandleActivate() override;

 private:
  engine::Routine SwitchNextFrame();
};

}  // namespace game
