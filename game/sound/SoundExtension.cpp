/*
 * Carries out a play in a fixed order: draw the clip, set the pitch, then start the sound.
 */
#include "game/sound/SoundExtension.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

engine::AudioClipPtr SoundExtension::Play(engine::AudioSource& source, SoundEffect* effect,
                                          std::optional<float> speed) {
  if (!effect) {
    engine::Log::Warning("null SoundEffect at " + source.gameObject().name());
    return nullptr;
  }
  engine::AudioClipPtr clip = effect->GetClip();
  // Returns before touching the source, so a silent draw leaves its current clip and pitch alone.
  if (!clip) return nullptr;
  float pitch = effect->DrawPitch();
  if (speed) pitch *= *speed;
  // A drawn pitch of 1.1 at speed 0.5 gives 0.55.
  source.pitch = pitch;
  if (effect->allowMultySound) {
    source.PlayOneShot(clip);
  } else {
    source.clip = clip;
    source.Play();
  }
  return clip;
}

}  // namespace game
