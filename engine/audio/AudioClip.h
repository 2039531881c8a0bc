#pragma once
// Decoded audio: 16-bit samples, mono or stereo, at the clip's own rate. Loaded from WAV (PCM 8/16 bit)
// or Ogg Vorbis by resource path ("Sounds/Shots/Pistol"), cached and shared (immutable once loaded).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/meta/TypeInfo.h"

namespace engine {

class AudioClip {
 public:
  std::string name;
  int channels = 1;
  int frequency = 22050;
  std::vector<int16_t> samples;  // interleaved

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  float length() const { return frequency > 0 ? static_cast<float>(frames()) / frequency : 0.0f; }

  // Null (and one logged error naming the path) when missing or undecodable.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
  // Decoders; throw std::runtime_error with the reason.
  static std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string name);
  static std::shared_ptr<AudioClip> DecodeOggFile(const std::string& file, std::string name);
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                std::vector<int16_t> samples);
  static void ClearCache();

  // Device buffer id (backend internal, created on first play).
  mutable unsigned buffer = 0;
  ~AudioClip();
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// In template fields a clip is its resource path ("Sounds/Shots/Pistol").
void MetaToJson(meta::Json& out, const AudioClipPtr& value);
void MetaFromJson(const meta::Json& in, AudioClipPtr& value);

}  // namespace engine
