/*
 * Lowers a child object of a dead enemy a little each frame. Awake stores the child's local
 * position before any sinking, and OnRestart puts it back, so each life starts from the same
 * height. Without that child the feature does nothing.
 */
#include "game/enemies/DeathDownFeature.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/BaseEnemyController.h"

namespace game {

void DeathDownFeature::Register() {
  engine::RegisterDescribedComponent<DeathDownFeature>("DeathDownFeature");
}

void DeathDownFeature::Awake() {
  EnemyFeatureBasedOnState::Awake();
  if (engine::GameObject* go = Child(_goToDown, "_goToDown")) {
    _down = engine::Handle<engine::GameObject>(go);
    _startLocal = go->transform().localPosition();
  }
}

float DeathDownFeature::Height() const { return _down ? _down->transform().localPosition().y : 0.0f; }

void DeathDownFeature::OnRestart() {
  _sinking = false;
  if (_down) _down->transform().SetLocalPosition(_startLocal);
}

void DeathDownFeature::Update() {
  if (!_down || !_controller || !_controller->IsDead()) return;
  engine::Transform& t = _down->transform();
  glm::vec3 p = t.localPosition();
  if (p.y <= _targetHeight) return;
  if (!_sinking) {
    _sinking = true;
    engine::Log::Info(Who() + "'s body sinks into the ground");
  }
  // The max prevents overshoot: at speed 0.5 and a 0.02 s frame, -1.995 would become -2.005 but
  // stops at -2.
  p.y = std::max(_targetHeight, p.y - _speed * engine::Time::deltaTime);
  t.SetLocalPosition(p);
}

}  // namespace game
