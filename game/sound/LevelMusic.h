#pragma once
// A level's music or ambience loop with pauses: after startDalay, plays levelMusic, waits its length
// plus dalayBetween, and again. A definition without clips logs once and stays silent.
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/sound/SoundEffect.h"

namespace game {

class LevelMusic final : public engine::Component {
 public:
  SoundEffect levelMusic;
  float startDalay = 0;
  float dalayBetween = 0;
  void Start() override;
  static void Describe(engine::meta::Members<LevelMusic>& m) {
    m.Field("levelMusic", &LevelMusic::levelMusic);
    m.Field("startDalay", &LevelMusic::startDalay);
    m.Field("dalayBetween", &LevelMusic::dalayBetween);
  }

 private:
  engine::Routine Loop();
};

}  // namespace game
