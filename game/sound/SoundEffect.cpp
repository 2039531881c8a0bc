/*
 * Stores clips in JSON as their paths and draws a clip and a pitch for each play. GetClip changes
 * the definition: in shuffled mode it reorders clips and advances i.
 */
#include "game/sound/SoundEffect.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/base/Random.h"

namespace game {

void MetaToJson(engine::meta::Json& out, const SoundClip& value) { out = value.path; }

void MetaFromJson(const engine::meta::Json& in, SoundClip& value) {
  if (!in.is_string()) throw std::invalid_argument("a clip is its resource path (text)");
  value.path = in.get<std::string>();
  value.clip = engine::AudioClip::Load(value.path);
}

engine::AudioClipPtr SoundEffect::GetClip() {
  if (silentProbability > 0) {
    int r = engine::Random::Range(0, 100);
    // The check above keeps 0 out, since a draw of 0 would otherwise silence it.
    if (silentProbability >= r) return nullptr;
  }
  if (clips.size() == 1) return clips[0].clip;
  if (clips.empty()) return nullptr;
  const int n = static_cast<int>(clips.size());
  if (!shufflePlayback) return clips[engine::Random::Range(0, n)].clip;
  // i can be read from data, so an index outside the list starts a new pass.
  if (i < 0 || i >= n) i = 0;
  // With three clips i runs 0, 1, 2, 0, so the order is reshuffled before every third draw.
  if (i == 0) {
    // Fisher-Yates on the engine's generator, so the order replays with the seed.
    for (int k = n - 1; k > 0; --k) std::swap(clips[k], clips[engine::Random::Range(0, k + 1)]);
  }
  engine::AudioClipPtr clip = clips[i].clip;
  i = (i + 1) % n;
  return clip;
}

float SoundEffect::DrawPitch() const {
  if (pitchVariation.x == 1.0f && pitchVariation.y == 1.0f) return 1.0f;
  return engine::Random::Range(pitchVariation.x, pitchVariation.y);
}

}  // namespace game
