#pragma once
// The player's voice: breathing, wounded breathing, pain, cough and death, routed through the
// master mixer's player groups, with the wounded snapshot while hurt. On the player object, beside
// its audio source; called by the player's health.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/sound/SoundEffect.h"

namespace engine {
class AudioMixerGroup;
class AudioMixerSnapshot;
}  // namespace engine

namespace game {

class PlayerSounds final : public engine::Component {
 public:
  SoundEffect breathSound, woundedBreath, painSound, coughSound, deathSound;
  // Groups and snapshots of the master mixer, by name.
  std::string normalMixerGroup = "PlayerNormal";
  std::string woundedMixerGroup = "PlayerWounded";
  std::string deathMixerGroup = "PlayerDeath";
  std::string normalSnapshot = "Normal";
  std::string woundedSnapshot = "Wounded";
  static constexpr float kWoundedTransition = 0.5f;

  void Start() override;
  void OnWounded();
  void OnDamage();
  void OnCough();
  void UnWounded();
  void OnDead();

  engine::AudioSource* source() const { return _source.Get(); }

  static void Describe(engine::meta::Members<PlayerSounds>& m) {
    using T = PlayerSounds;
    m.Field("breathSound", &T::breathSound);
    m.Field("woundedBreath", &T::woundedBreath);
    m.Field("painSound", &T::painSound);
    m.Field("coughSound", &T::coughSound);
    m.Field("deathSound", &T::deathSound);
    m.Field("normalMixerGroup", &T::normalMixerGroup);
    m.Field("woundedMixerGroup", &T::woundedMixerGroup);
    m.Field("deathMixerGroup", &T::deathMixerGroup);
    m.Field("normalSnapshot", &T::normalSnapshot);
    m.Field("woundedSnapshot", &T::woundedSnapshot);
  }

 private:
  engine::AudioSource* Source();
  void Route(const std::string& group);
  void Snapshot(const std::string& name, float seconds);
  void OneShot(SoundEffect& effect);
  engine::Handle<engine::AudioSource> _source;
};

}  // namespace game
