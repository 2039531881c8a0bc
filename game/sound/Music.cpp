/*
 * Plays tracks from an endless routine, which Start launches only when there are tracks, a source
 * and a music level other than 0. The last index is static, so a newly created player also avoids
 * the track the previous one chose.
 */
#include "game/sound/Music.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "game/data/Prefs.h"

namespace game {

namespace {
// Falls back to the record's default level while no settings are loaded.
float MusicLevel() { return Prefs::Settings ? Prefs::Settings->MusicLevel : SettingsPrefs_v1{}.MusicLevel; }
}  // namespace

int Music::NextTrack(int count, int last) {
  // With a single track the redraw below could never differ from last and would loop forever.
  if (count <= 1) return 0;
  int n = engine::Random::Range(0, count);
  while (n == last) n = engine::Random::Range(0, count);
  return n;
}

float Music::LevelOf(int n) const {
  return n >= 0 && n < static_cast<int>(SoundLevels.size()) ? SoundLevels[n] : 1.0f;
}

void Music::Start() {
  if (SoundLevels.size() != Mysound.size()) {
    engine::Log::Error("Music on " + gameObject().name() + ": " + std::to_string(Mysound.size()) +
                       " tracks but " + std::to_string(SoundLevels.size()) +
                       " sound levels (missing levels play at 1)");
  }
  auto* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source) return;
  if (MusicLevel() == 0) {
    source->mute = true;
    return;
  }
  source->mute = false;
  if (!Mysound.empty()) StartRoutine(Tracks());
}

engine::Routine Music::Tracks() {
  while (true) {
    const int n = NextTrack(static_cast<int>(Mysound.size()), LastMusicTrack);
    LastMusicTrack = n;
    // The base second also guarantees that the routine waits when the source or clip is missing,
    // before it tries another track.
    float wait = 1.0f;
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (source && Mysound[n].clip) {
      // The level is read anew for each track: a track level of 0.8 at a music level of 0.5 plays
      // at 0.4.
      source->PlayOneShot(Mysound[n].clip, LevelOf(n) * MusicLevel());
      wait += Mysound[n].clip->length();
    }
    co_await engine::WaitRealSeconds{wait};
  }
}

}  // namespace game
