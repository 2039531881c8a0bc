/*
 * Converts the settings levels to decibels and writes them to the mixer. Unmuting recalculates
 * from the settings, so Mute need not remember earlier volumes.
 */
#include "game/sound/SoundSettings.h"

#include "engine/audio/AudioMixer.h"
#include "game/data/Prefs.h"

namespace game {

float SoundSettings::Level(float v) {
  if (v < 0.04f) return kMutedDb;
  // 1 gives 0 dB, 0.5 gives -12.5 and 0.04 gives -24; anything lower drops straight to -80.
  return -25.0f + (0.0f - -25.0f) * v;
}

engine::AudioMixer* SoundSettings::Mixer() { return engine::AudioMixer::Load(kMixerPath); }

void SoundSettings::ApplyFromSettings() {
  engine::AudioMixer* mixer = Mixer();
  if (!mixer) return;
  // Declared outside the conditional so that the reference below stays valid.
  SettingsPrefs_v1 defaults;
  const SettingsPrefs_v1& s = Prefs::Settings ? *Prefs::Settings : defaults;
  mixer->SetFloat("SoundVolume", Level(s.SoundLevel));
  mixer->SetFloat("MusicVolume", Level(s.MusicLevel));
}

void SoundSettings::Mute(bool mute) {
  if (!mute) {
    ApplyFromSettings();
    return;
  }
  if (engine::AudioMixer* mixer = Mixer()) {
    mixer->SetFloat("SoundVolume", kMutedDb);
    mixer->SetFloat("MusicVolume", kMutedDb);
  }
}

}  // namespace game
