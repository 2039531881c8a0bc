/*
 * Picks one clip at Start and leaves it looping; without clips or a source it does nothing.
 */
#include "game/sound/MusicalAmbienceScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"

namespace game {

void MusicalAmbienceScript::Start() {
  if (clip.empty()) return;
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source) return;
  // The upper bound is exclusive, so the index stays inside the list.
  source->clip = clip[engine::Random::Range(0, static_cast<int>(clip.size()))].clip;
  source->loop = true;
  source->Play();
}

}  // namespace game
