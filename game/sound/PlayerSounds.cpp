/*
 * Drives one audio source through the player's health states, choosing a mixer group for each and
 * a snapshot for all but death. Start turns looping on for the breathing, and the wounded breath
 * relies on that flag when it becomes the source's clip. Pain and cough are one-shots on the same
 * source.
 */
#include "game/sound/PlayerSounds.h"

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/sound/SoundExtension.h"
#include "game/sound/SoundSettings.h"

namespace game {

engine::AudioSource* PlayerSounds::Source() {
  if (!_source) _source = gameObject().GetComponent<engine::AudioSource>();
  return _source.Get();
}

void PlayerSounds::Route(const std::string& group) {
  auto* s = Source();
  auto* mixer = SoundSettings::Mixer();
  if (!s || !mixer) return;
  engine::AudioMixerGroup* g = mixer->FindGroup(group);
  // An unknown group is logged and null is still assigned, so the source does not keep its earlier
  // group.
  if (!g) engine::Log::Error("PlayerSounds: no mixer group \"" + group + "\"");
  s->outputAudioMixerGroup = g;
}

void PlayerSounds::Snapshot(const std::string& name, float seconds) {
  auto* mixer = SoundSettings::Mixer();
  if (!mixer) return;
  if (auto* snap = mixer->FindSnapshot(name)) {
    snap->TransitionTo(seconds);
  } else {
    engine::Log::Error("PlayerSounds: no mixer snapshot \"" + name + "\"");
  }
}

void PlayerSounds::OneShot(SoundEffect& effect) {
  auto* s = Source();
  if (!s) return;
  // Draws no pitch, so pitchVariation has no effect here and the source's pitch, shared with the
  // breathing, stays as it was.
  if (auto clip = effect.GetClip()) s->PlayOneShot(clip);
}

void PlayerSounds::Start() {
  Snapshot(normalSnapshot, 0);
  auto* s = Source();
  if (!s) {
    engine::Log::Error("PlayerSounds: no audio source on " + gameObject().name());
    return;
  }
  Route(normalMixerGroup);
  s->clip = breathSound.GetClip();
  s->loop = true;
  // The clip is null when the definition is empty or drew silence.
  if (s->clip) s->Play();
}

void PlayerSounds::OnWounded() {
  Route(woundedMixerGroup);
  Snapshot(woundedSnapshot, kWoundedTransition);
  if (auto* s = Source()) SoundExtension::Play(*s, &woundedBreath);
  OnDamage();
}

void PlayerSounds::OnDamage() { OneShot(painSound); }

void PlayerSounds::OnCough() { OneShot(coughSound); }

void PlayerSounds::UnWounded() {
  Route(normalMixerGroup);
  if (auto* s = Source()) s->Stop();
  Snapshot(normalSnapshot, 0);
}

void PlayerSounds::OnDead() {
  auto* s = Source();
  if (!s) return;
  // Start set looping; left on, a death clip played as the source's clip would repeat.
  s->loop = false;
  Route(deathMixerGroup);
  SoundExtension::Play(*s, &deathSound);
}

}  // namespace game
