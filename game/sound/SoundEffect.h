#pragma once
// A sound definition (design data): one of several clips, drawn freely or in shuffled passes, with
// a random pitch and an optional chance of silence. Held by value in books and components; each
// copy keeps its own place in the shuffled order. Main thread only.
//
// JSON: {"clips": ["Sounds/Weapons/Pistol", ...], "pitchVariation": {"x": 0.9, "y": 1.1},
//        "shufflePlayback": false, "allowMultySound": true, "silentProbability": 0}
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"

namespace game {

// A clip named by its resource path in design data, loaded when the data is read (a missing clip is
// logged once by the clip loader, naming the path, and stays null).
struct SoundClip {
  std::string path;
  engine::AudioClipPtr clip;
};
void MetaToJson(engine::meta::Json& out, const SoundClip& value);
void MetaFromJson(const engine::meta::Json& in, SoundClip& value);

struct SoundEffect {
  bool allowMultySound = false;
  std::vector<SoundClip> clips;
  int i = 0;
  glm::vec2 pitchVariation{1.0f, 1.0f};
  bool shufflePlayback = false;
  int silentProbability = 0;

  // None when silenced (silentProbability >= a drawn integer 0..99) or without clips; otherwise
  // the only clip, a freely drawn one, or the next of the shuffled order (reshuffled at each pass).
  engine::AudioClipPtr GetClip();
  // The pitch of one play: random in pitchVariation, exactly 1 when it is (1, 1).
  float DrawPitch() const;

  static void Describe(engine::meta::Members<SoundEffect>& m) {
    m.Field("allowMultySound", &SoundEffect::allowMultySound);
    m.Field("clips", &SoundEffect::clips);
    m.Field("i", &SoundEffect::i);
    m.Field("pitchVariation", &SoundEffect::pitchVariation);
    m.Field("shufflePlayback", &SoundEffect::shufflePlayback);
    m.Field("silentProbability", &SoundEffect::silentProbability);
  }
};

// The clip of a definition (none for a missing one).
inline engine::AudioClipPtr ToClip(SoundEffect* effect) { return effect ? effect->GetClip() : nullptr; }

}  // namespace game
