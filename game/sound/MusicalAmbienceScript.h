#pragma once
// An environment's ambience bed: when started, loops one clip drawn from its list on its object's
// audio source.
#include <vector>

#include "engine/scene/Component.h"
#include "game/sound/SoundEffect.h"

namespace game {

class MusicalAmbienceScript final : public engine::Component {
 public:
  std::vector<SoundClip> clip;
  void Start() override;
  static void Describe(engine::meta::Members<MusicalAmbienceScript>& m) {
    m.Field("clip", &MusicalAmbienceScript::clip);
  }
};

}  // namespace game
