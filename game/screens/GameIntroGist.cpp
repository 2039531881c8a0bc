#include "game/screens/GameIntroGist.h"

#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/screens/RunGist.h"

namespace game {

void GameIntroGist::Start() { StartRoutine(Intro()); }

engine::Routine GameIntroGist::Intro() {
  co_await engine::WaitFrame{};
  if (startDelay > 0) co_await engine::WaitRealSeconds{startDelay};
  ToGame();
}

void GameIntroGist::ToGame() {
  if (_done) return;
  _done = true;
  if (auto* gist = A::RunGist.Get()) gist->Go();
  engine::Destroy(&gameObject());
}

}  // namespace game
