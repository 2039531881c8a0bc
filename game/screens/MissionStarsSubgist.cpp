/*
 * Turns three mission states into star images and pops the new ones. Init hides each star first
 * and then shows the earned ones; a New star starts Appear at once if the widget is active in the
 * hierarchy, otherwise it waits in _pending until OnEnable starts it. A star whose container or
 * "Star" child is not found is skipped.
 */
#include "game/screens/MissionStarsSubgist.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

engine::GameObject* MissionStarsSubgist::StarOf(int which) const {
  engine::Transform* c = which == 0   ? _mainStarContainer.Get()
                         : which == 1 ? _perfectRunStarContainer.Get()
                                      : _sideMissionStarContainer.Get();
  if (!c) return nullptr;
  engine::Transform* star = c->Find("Star");
  return star ? &star->gameObject() : nullptr;
}

bool MissionStarsSubgist::IsStarShown(int which) const {
  engine::GameObject* star = StarOf(which);
  return star && star->activeSelf();
}

void MissionStarsSubgist::Init(EMissionState main, EMissionState perfect, EMissionState side) {
  const EMissionState states[3] = {main, perfect, side};
  _pending.clear();
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* star = StarOf(i);
    if (!star) continue;
    star->SetActive(false);
    if (states[i] == EMissionState::Empty) continue;
    star->SetActive(true);
    star->transform().SetLocalScale(glm::vec3(1.0f));
    if (states[i] != EMissionState::New) continue;
    if (gameObject().activeInHierarchy()) {
      StartRoutine(Appear(star));
    } else {
      // Zero scale keeps the waiting star from flashing at full size when the widget is enabled.
      star->transform().SetLocalScale(glm::vec3(0.0f));
      _pending.emplace_back(star);
    }
  }
}

void MissionStarsSubgist::OnEnable() {
  // The list is emptied before the routines start, so enabling the widget again does not repeat
  // the pops.
  auto pending = std::move(_pending);
  _pending.clear();
  for (auto& star : pending)
    if (star) StartRoutine(Appear(star));
}

engine::Routine MissionStarsSubgist::Appear(engine::Handle<engine::GameObject> star) {
  // A pop: from nothing past full size and back, in real time (the briefing may open paused).
  for (float t = 0; t < _appearSeconds; t += engine::Time::unscaledDeltaTime) {
    engine::GameObject* s = star.Get();
    if (!s) co_return;
    const float k = t / _appearSeconds;
    // With k = 0.35 the scale is 0.625, at 0.7 it peaks at 1.25, at 0.85 it is 1.125, and it falls
    // towards 1.
    const float scale = k < 0.7f ? k / 0.7f * 1.25f : 1.25f - (k - 0.7f) / 0.3f * 0.25f;
    s->transform().SetLocalScale(glm::vec3(std::max(0.0f, scale)));
    co_await engine::WaitFrame{};
  }
  // The last frame of the loop rarely lands on k = 1, so the exact size is set here.
  if (engine::GameObject* s = star.Get()) s->transform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
