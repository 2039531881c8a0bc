/*
 * Runs one endless routine that plays a clip and sleeps until the next is due, started only when
 * the definition has clips.
 */
#include "game/sound/LevelMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/sound/SoundExtension.h"

namespace game {

void LevelMusic::Start() {
  if (levelMusic.clips.empty()) {
    engine::Log::Error("LevelMusic on " + gameObject().name() + " has no clip; it stays silent");
    return;
  }
  StartRoutine(Loop());
}

engine::Routine LevelMusic::Loop() {
  co_await engine::WaitSeconds{startDalay};
  while (true) {
    // A pause of 2 s and a clip of 30 s give a wait of 32 s; without a source or on a silent draw
    // only the pause remains.
    float wait = dalayBetween;
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
      if (auto clip = SoundExtension::Play(*source, &levelMusic)) wait += clip->length();
    }
    // Never spin within one frame on a silent draw.
    co_await engine::WaitSeconds{wait > 0.05f ? wait : 0.05f};
  }
}

}  // namespace game
