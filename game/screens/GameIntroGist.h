#pragma once
// The run's introduction: after a short moment it starts the run (RunGist.Go) and removes itself.
// The loadout panel and tip of the intro screen are added with the run screens.
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace game {

class GameIntroGist final : public engine::Component {
 public:
  float startDelay = 0.5f;  // real seconds before the run starts on its own
  // Starts the run and removes the intro.
  void ToGame();
  void Start() override;
  static void Describe(engine::meta::Members<GameIntroGist>& m) {
    m.Field("startDelay", &GameIntroGist::startDelay);
  }

 private:
  engine::Routine Intro();
  bool _done = false;
};

}  // namespace game
