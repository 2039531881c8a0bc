#pragma once
// Plays a sound definition on an audio source.
#include <optional>

#include "engine/audio/AudioSource.h"
#include "game/sound/SoundEffect.h"

namespace game {

class SoundExtension {
 public:
  // A missing definition logs the warning "null SoundEffect at <source name>" and plays nothing.
  // Otherwise draws a clip (none: nothing) and a pitch (times `speed` when given); a multi-sound
  // definition plays the clip as a one-shot, any other becomes the source's clip and plays.
  // Returns the clip played (null when nothing played).
  static engine::AudioClipPtr Play(engine::AudioSource& source, SoundEffect* effect,
                                   std::optional<float> speed = std::nullopt);
  static engine::AudioClipPtr Play(engine::AudioSource& source, std::optional<SoundEffect>& effect,
                                   std::optional<float> speed = std::nullopt) {
    return Play(source, effect ? &*effect : nullptr, speed);
  }
};

}  // namespace game
