#pragma once
// The menu music: plays its tracks one after another as one-shots at their own volume times the
// music level, never the same track twice in a row while there are several (the last track is
// remembered for the whole process), with a second of quiet between tracks.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/sound/SoundEffect.h"

namespace game {

class Music final : public engine::Component {
 public:
  std::vector<SoundClip> Mysound;
  std::vector<float> SoundLevels;
  static inline int LastMusicTrack = 0;

  void Start() override;
  // The next track index after `last` among `count` (redrawn until it differs when count > 1).
  static int NextTrack(int count, int last);
  // The level list is checked against the clips when the music is read: a missing level is 1.
  float LevelOf(int n) const;

  static void Describe(engine::meta::Members<Music>& m) {
    m.Field("Mysound", &Music::Mysound);
    m.Field("SoundLevels", &Music::SoundLevels);
  }

 private:
  engine::Routine Tracks();
};

}  // namespace game
