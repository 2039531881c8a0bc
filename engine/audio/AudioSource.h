#pragma once
// Plays clips on its object: one clip of its own (Play/Stop/Pause, loop) and any number of
// overlapping one-shots. Volume, pitch, stereo pan and mute apply to both; the output group of the
// master mixer adds its volume and low-pass. Playback follows the engine's real frame time, so
// headless runs and tests on a virtual clock play exactly as long as the frames say. Without an
// audio device everything works silently. Owned by its object; disabling it stops it.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioMixerGroup;

class AudioSource final : public Component {
 public:
  ~AudioSource() override;

  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;
  float panStereo = 0;  // -1 left .. 1 right
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  AudioMixerGroup* outputAudioMixerGroup = nullptr;
  // Template fields: "clip" is a sound path, "output" "<mixer path>/<group>".
  static void Describe(meta::Members<AudioSource>& m) {
    m.Field("clip", &AudioSource::clip);
    m.Field("output", &AudioSource::outputAudioMixerGroup);
    m.Field("volume", &AudioSource::volume);
    m.Field("pitch", &AudioSource::pitch);
    m.Field("panStereo", &AudioSource::panStereo);
    m.Field("loop", &AudioSource::loop);
    m.Field("mute", &AudioSource::mute);
    m.Field("playOnAwake", &AudioSource::playOnAwake);
  }

  void Play();
  void Stop();  // the clip and every one-shot
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);
  // The own clip or any one-shot is playing (paused counts as not playing).
  bool isPlaying() const;
  // Seconds into the own clip.
  float time() const;
  void SetTime(float seconds);
  int oneShotCount() const { return static_cast<int>(_oneShots.size()); }

  // The low-pass cut-off of this source (set by an AudioLowPassFilter on the object); >= 22000: none.
  float cutoffFrequency = 22000;

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "AudioSource"; }

  // Audio update internals: pushes parameters to the device, then advances by real seconds.
  void Refresh();
  void Advance(float realSeconds);

 private:
  struct Voice {
    AudioClipPtr clip;
    double position = 0;
    float volumeScale = 1;
    bool loop = false;
    unsigned al = 0;
  };
  void Release(Voice& v);
  void PushParams(Voice& v);

  Voice _main;
  bool _playing = false;
  bool _paused = false;
  std::vector<Voice> _oneShots;
  bool _registered = false;
};

// A low-pass filter on the audio source of the same object, by cut-off frequency in Hz.
class AudioLowPassFilter final : public Component {
 public:
  void SetCutoffFrequency(float hz);
  float cutoffFrequency() const { return _cutoff; }
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "AudioLowPassFilter"; }
  static void Describe(meta::Members<AudioLowPassFilter>& m) {
    m.Field("cutoffFrequency", &AudioLowPassFilter::_cutoff).Set(&AudioLowPassFilter::SetCutoffFrequency);
  }

 private:
  float _cutoff = 5000;
  bool _live = false;  // enabled on an object (template readers set fields before that)
};

}  // namespace engine
