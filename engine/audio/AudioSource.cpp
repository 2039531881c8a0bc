/*
 * Keeps playback time for a source's own clip and its one-shots by counting frame time, with
 * device voices as optional output. Play and PlayOneShot set up a voice; Refresh then pushes
 * settings to it, and Advance moves its position and retires it at the clip's end. A voice whose
 * device id is 0 runs through the same steps silently. OnEnable and OnDisable add the source to
 * the audio update and take it out again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/GameObject.h"

namespace engine {

AudioSource::~AudioSource() {
  Release(_main);
  for (auto& v : _oneShots) Release(v);
  if (_registered) Audio::Unregister(*this);
}

void AudioSource::OnEnable() {
  if (!_registered) {
    _registered = true;
    Audio::Register(*this);
  }
  // The filter may be enabled before or after this source; reading it here covers the first order,
  // its own OnEnable the second.
  if (auto* f = gameObject().GetComponent<AudioLowPassFilter>(); f && f->isActiveAndEnabled())
    cutoffFrequency = f->cutoffFrequency();
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (_registered) {
    _registered = false;
    Audio::Unregister(*this);
  }
}

// Voice has no destructor, so a device voice must pass through here before its Voice is dropped or
// reused. Zeroing the id makes a second call harmless.
void AudioSource::Release(Voice& v) {
  if (v.al) {
    AudioBackend::Stop(v.al);
    AudioBackend::FreeVoice(v.al);
    v.al = 0;
  }
}

void AudioSource::PushParams(Voice& v) {
  if (!v.al) return;
  float gain = mute ? 0.0f : std::max(volume, 0.0f) * v.volumeScale;
  float cutoff = cutoffFrequency;
  if (outputAudioMixerGroup) {
    gain *= outputAudioMixerGroup->EffectiveGain();
    cutoff = std::min(cutoff, outputAudioMixerGroup->EffectiveCutoff());
  }
  gain *= Audio::masterVolume();
  AudioBackend::Set(v.al, gain, std::max(pitch, 0.01f), std::clamp(panStereo, -1.0f, 1.0f), cutoff, v.loop);
}

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) return;
  Release(_main);
  _main.clip = clip;
  _main.position = 0;
  _main.volumeScale = 1;
  _main.loop = loop;
  _playing = true;
  _paused = false;
  _main.al = AudioBackend::NewVoice();
  if (_main.al) {
    // Set before Start so the first samples already have the right gain and filter.
    PushParams(_main);
    AudioBackend::Start(_main.al, *clip, loop, 0);
  }
}

void AudioSource::Stop() {
  Release(_main);
  _playing = false;
  _paused = false;
  _main.position = 0;
  for (auto& v : _oneShots) Release(v);
  _oneShots.clear();
}

// Holds only the own clip; one-shots keep sounding and ageing.
void AudioSource::Pause() {
  if (!_playing) return;
  _paused = true;
  if (_main.al) AudioBackend::Pause(_main.al, true);
}

void AudioSource::UnPause() {
  if (!_paused) return;
  _paused = false;
  if (_main.al) AudioBackend::Pause(_main.al, false);
}

void AudioSource::PlayOneShot(AudioClipPtr c, float volumeScale) {
  if (!c || !isActiveAndEnabled()) return;
  Voice v;
  v.clip = std::move(c);
  v.volumeScale = volumeScale;
  v.al = AudioBackend::NewVoice();
  if (v.al) {
    PushParams(v);
    AudioBackend::Start(v.al, *v.clip, false, 0);
  }
  _oneShots.push_back(std::move(v));
}

bool AudioSource::isPlaying() const { return (_playing && !_paused) || !_oneShots.empty(); }

float AudioSource::time() const { return static_cast<float>(_main.position); }

void AudioSource::SetTime(float seconds) {
  if (!_main.clip) return;
  _main.position = std::clamp<double>(seconds, 0, _main.clip->length());
  if (_playing && _main.al) AudioBackend::Start(_main.al, *_main.clip, _main.loop, seconds);
}

void AudioSource::Refresh() {
  // A changed loop flag reaches a clip already playing, while a changed clip waits for the next
  // Play.
  if (_playing && _main.loop != loop) _main.loop = loop;
  PushParams(_main);
  for (auto& v : _oneShots) PushParams(v);
}

void AudioSource::Advance(float dt) {
  double step = dt * std::max(pitch, 0.0f);
  if (_playing && !_paused && _main.clip) {
    double len = _main.clip->length();
    _main.position += step;
    if (_main.position >= len) {
      if (_main.loop && len > 0) {
        // Keeps the overrun: at 1.9 of 2 seconds a step of 0.3 wraps to 0.2. The len > 0 test
        // sends an empty clip to the other branch, as fmod by 0 gives NaN.
        _main.position = std::fmod(_main.position, len);
      } else {
        Release(_main);
        _playing = false;
        _main.position = 0;
      }
    }
  }
  for (auto& v : _oneShots) v.position += step;
  // Voices are released first, since the erase below would lose their device ids.
  for (auto& v : _oneShots)
    if (v.position >= v.clip->length()) Release(v);
  _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(),
                                 [](const Voice& v) { return v.position >= v.clip->length(); }),
                  _oneShots.end());
}

void AudioLowPassFilter::SetCutoffFrequency(float hz) {
  _cutoff = std::clamp(hz, 10.0f, 22000.0f);
  // Before OnEnable only the value is kept; OnEnable hands it to the source.
  if (_live)
    if (auto* s = gameObject().GetComponent<AudioSource>()) s->cutoffFrequency = _cutoff;
}

void AudioLowPassFilter::OnEnable() {
  _live = true;
  if (auto* s = gameObject().GetComponent<AudioSource>()) s->cutoffFrequency = _cutoff;
}

void AudioLowPassFilter::OnDisable() {
  _live = false;
  if (auto* s = gameObject().GetComponent<AudioSource>()) s->cutoffFrequency = 22000;
}

}  // namespace engine
