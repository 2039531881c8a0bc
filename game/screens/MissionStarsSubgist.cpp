#include "game/screens/MissionStarsSubgist.h"

#include <algorithm>
#include <cmath>

#include "core/utils/Extensions.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

void MissionStarsSubgist::HandleAwake() {
  for (int i = 0; i < 3; ++i)
    if (auto* star = core::FindChildWithName(gameObject(), kStarNames[i])) _stars[i] = star;
}

bool MissionStarsSubgist::StarShown(int i) const {
  auto* star = _stars[i].Get();
  return star && star->activeSelf();
}

void MissionStarsSubgist::Init(EMissionState main, EMissionState perfect, EMissionState side) {
  const EMissionState states[3] = {main, perfect, side};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* star = _stars[i].Get();
    if (!star) continue;
    star->SetActive(false);
    _appearing[i] = false;
    if (states[i] == EMissionState::Empty) continue;
    star->SetActive(true);
    star->transform().SetLocalScale(glm::vec3(1.0f));
    if (states[i] == EMissionState::New) {
      _appearing[i] = true;
      star->transform().SetLocalScale(glm::vec3(0.01f));
      _popStart = -1;
    }
  }
}

void MissionStarsSubgist::Update() {
  if (!_appearing[0] && !_appearing[1] && !_appearing[2]) return;
  const double now = engine::Time::unscaledTime;
  if (_popStart < 0) _popStart = now;
  // A pop from nothing past full size and back, 0.45 s each, the stars one after another.
  for (int i = 0; i < 3; ++i) {
    if (!_appearing[i]) continue;
    engine::GameObject* star = _stars[i].Get();
    const double t = now - _popStart - 0.25 * i;
    if (!star || t >= 0.45) {
      if (star) star->transform().SetLocalScale(glm::vec3(1.0f));
      _appearing[i] = false;
      continue;
    }
    const float k = static_cast<float>(std::max(0.0, t) / 0.45);
    const float scale = k < 0.7f ? 1.3f * (k / 0.7f) : 1.3f - 0.3f * ((k - 0.7f) / 0.3f);
    star->transform().SetLocalScale(glm::vec3(std::max(scale, 0.01f)));
  }
}

}  // namespace game
