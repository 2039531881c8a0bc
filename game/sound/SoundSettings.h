#pragma once
// The master mixer's two exposed volumes, driven by the settings record. Static; main thread only.
namespace engine {
class AudioMixer;
}

namespace game {

class SoundSettings {
 public:
  static constexpr const char* kMixerPath = "Mixers/MasterMixer";
  static constexpr float kMutedDb = -80.0f;
  // -80 dB below 0.04, else lerp(-25, 0, v) dB.
  static float Level(float v);
  // Loads the mixer when needed and sets "SoundVolume" and "MusicVolume" from the settings record's
  // SoundLevel and MusicLevel (the record's defaults before the records are loaded).
  static void ApplyFromSettings();
  // True mutes both (the pause screen); false applies the settings again.
  static void Mute(bool mute);
  // The master mixer (null and logged once when the asset is missing).
  static engine::AudioMixer* Mixer();
};

}  // namespace game
