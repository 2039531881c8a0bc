/*
 * Makes the two audio components known to the template loader by type name, with fields taken from
 * their Describe functions.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/DescribedFields.h"

namespace engine {

void RegisterAudioComponents() {
  RegisterDescribedComponent<AudioSource>("AudioSource");
  RegisterDescribedComponent<AudioLowPassFilter>("AudioLowPassFilter");
}

}  // namespace engine
