#pragma once
// Footsteps by distance: a drawn step clip each time its object has moved more than stepLength
// along x or along z since the last step. Plays on the audio source of its object.
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "game/sound/SoundEffect.h"

namespace game {

class FootstepsSound final : public engine::Component {
 public:
  SoundEffect footstepSound;
  float stepLength = 0.6f;
  void Start() override;
  void Update() override;
  static void Describe(engine::meta::Members<FootstepsSound>& m) {
    m.Field("footstepSound", &FootstepsSound::footstepSound);
    m.Field("stepLength", &FootstepsSound::stepLength);
  }

 private:
  glm::vec3 _last{0.0f};
};

}  // namespace game
