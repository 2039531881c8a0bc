/*
 * Compares the object's position each frame with that of the last step and plays a clip once it
 * has moved far enough.
 */
#include "game/sound/FootstepsSound.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace game {

void FootstepsSound::Start() { _last = transform().position(); }

void FootstepsSound::Update() {
  if (!gameObject().activeInHierarchy()) return;
  const glm::vec3 p = transform().position();
  // The axes are tested apart and height is ignored: at 0.6, a diagonal move of 0.5 in both x and
  // z gives no step yet.
  if (std::abs(p.x - _last.x) <= stepLength && std::abs(p.z - _last.z) <= stepLength) return;
  if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
    if (auto clip = footstepSound.GetClip()) source->PlayOneShot(clip);
  }
  // Moves on even when no clip was played, so a silent draw still uses up its step.
  _last = p;
}

}  // namespace game
