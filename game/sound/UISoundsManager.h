#pragma once
// The interface sound player of a scene: buttons, purchases, weapon selection and one-off clips,
// all on its own audio source (found on its object at first use). One per scene; reachable as
// A::UISoundsManager while the scene is loaded. Small helpers below play its sounds on activation
// and on button clicks.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/sound/SoundEffect.h"

namespace game {

enum class EUISound : int { ButtonPress = 0, BuySound = 1, Wooh = 2, SelectWeapon = 3 };
DL_ENUM_NAMES(EUISound, ButtonPress, BuySound, Wooh, SelectWeapon)

class UISoundsManager final : public engine::Component {
 public:
  SoundClip _buttonPressClip;
  SoundClip _buySound;
  SoundClip _woohSound;
  SoundClip _selectWeapon;

  void PlayUISound(EUISound sound);
  void PlayUIClip(const engine::AudioClipPtr& clip);
  void PlayUIClip(SoundEffect& effect);
  void Stop();

  // The manager of the active scene (the one A::UISoundsManager points at), or null.
  static UISoundsManager* Current();
  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::meta::Members<UISoundsManager>& m) {
    m.Field("_buttonPressClip", &UISoundsManager::_buttonPressClip);
    m.Field("_buySound", &UISoundsManager::_buySound);
    m.Field("_woohSound", &UISoundsManager::_woohSound);
    m.Field("_selectWeapon", &UISoundsManager::_selectWeapon);
  }

 private:
  engine::AudioSource* Source();
  engine::Handle<engine::AudioSource> _source;
};

// Plays its interface sound whenever its object becomes active.
class ActivationSound final : public engine::Component {
 public:
  EUISound sound = EUISound::ButtonPress;
  void OnEnable() override;
  static void Describe(engine::meta::Members<ActivationSound>& m) {
    m.Field("sound", &ActivationSound::sound);
  }
};

// Adds a click listener to the button on its object that plays its interface sound.
class PlayButtonSound final : public engine::Component {
 public:
  EUISound sound = EUISound::ButtonPress;
  void Start() override;
  static void Describe(engine::meta::Members<PlayButtonSound>& m) {
    m.Field("sound", &PlayButtonSound::sound);
  }
};

// Adds a click listener to the button on its object that plays its clip.
class PlayButtonClip final : public engine::Component {
 public:
  SoundClip clip;
  void Start() override;
  static void Describe(engine::meta::Members<PlayButtonClip>& m) { m.Field("clip", &PlayButtonClip::clip); }
};

}  // namespace game
