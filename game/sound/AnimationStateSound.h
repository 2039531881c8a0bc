#pragma once
// A sound for one state of the Animator on its object: on entering `stateName` it takes the first
// audio source among the animated object and its parents, stops it first when stopOnStart and it is
// playing, makes it loop when `looped`, and plays stateSound.
#include <string>

#include "engine/scene/Component.h"
#include "game/sound/SoundEffect.h"

namespace game {

class AnimationStateSound final : public engine::Component {
 public:
  std::string stateName;
  SoundEffect stateSound;
  bool looped = false;
  bool stopOnStart = true;

  void OnEnable() override;
  void OnDisable() override;
  // What entering the state does (the listener calls it).
  void OnStateEnter();

  static void Describe(engine::meta::Members<AnimationStateSound>& m) {
    using T = AnimationStateSound;
    m.Field("stateName", &T::stateName);
    m.Field("stateSound", &T::stateSound);
    m.Field("looped", &T::looped);
    m.Field("stopOnStart", &T::stopOnStart);
  }

 private:
  int _listener = 0;
};

}  // namespace game
