/*
 * Binds the sound component classes to the text names under which they are registered, each the
 * same as its class name.
 */
#include "game/sound/SoundComponents.h"

#include "engine/scene/DescribedFields.h"
#include "game/sound/AnimationStateSound.h"
#include "game/sound/FootstepsSound.h"
#include "game/sound/InteractiveMusicPlayer.h"
#include "game/sound/LevelMusic.h"
#include "game/sound/Music.h"
#include "game/sound/MusicalAmbienceScript.h"
#include "game/sound/PlayerSounds.h"
#include "game/sound/Random2DSound.h"
#include "game/sound/UISoundsManager.h"

namespace game {

// The names are plain strings, so renaming a class does not change them, and data that uses a name
// must match it exactly. A new sound component needs its own line here.
void RegisterSoundComponents() {
  using engine::RegisterDescribedComponent;
  RegisterDescribedComponent<UISoundsManager>("UISoundsManager");
  // This and the two button components below are declared with the manager and look it up through
  // UISoundsManager::Current when they play.
  RegisterDescribedComponent<ActivationSound>("ActivationSound");
  RegisterDescribedComponent<PlayButtonSound>("PlayButtonSound");
  RegisterDescribedComponent<PlayButtonClip>("PlayButtonClip");
  RegisterDescribedComponent<PlayerSounds>("PlayerSounds");
  RegisterDescribedComponent<FootstepsSound>("FootstepsSound");
  RegisterDescribedComponent<AnimationStateSound>("AnimationStateSound");
  RegisterDescribedComponent<LevelMusic>("LevelMusic");
  RegisterDescribedComponent<MusicalAmbienceScript>("MusicalAmbienceScript");
  RegisterDescribedComponent<Random2DSound>("Random2DSound");
  // Registering the base does not cover the subclass; its Describe takes over the base's fields,
  // so both accept the same data.
  RegisterDescribedComponent<Random2DSoundNew>("Random2DSoundNew");
  RegisterDescribedComponent<Music>("Music");
  RegisterDescribedComponent<InteractiveMusicPlayer>("InteractiveMusicPlayer");
}

}  // namespace game
