/*
 * Connects a feature component to its enemy's state changes and gives it helpers for finding
 * children and switching effects. Awake subscribes to the controller; its callbacks update the
 * recorded state first and then call the virtual hooks, so a hook already sees the new value.
 */
#include "game/enemies/EnemyFeatureBasedOnState.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/BaseEnemyController.h"

namespace game {

// A controller on the same object wins over one on a parent. If none is found, nothing is
// subscribed and the hooks stay silent.
void EnemyFeatureBasedOnState::Awake() {
  _controller = gameObject().GetComponent<BaseEnemyController>();
  if (!_controller) _controller = gameObject().GetComponentInParent<BaseEnemyController>();
  if (!_controller) {
    engine::Log::Error(TypeName() + " on " + gameObject().name() + ": no enemy controller on the object");
    return;
  }
  _controller->OnEnterState.push_back([this](EEnemyState state) {
    // A state left again inside its own entry (a flinch without an animation ends at once) reaches the
    // later subscribers after its successor: only the state the enemy is in counts.
    if (state != _controller->State()) return;
    _lastState = state;
    OnEnterState(state);
  });
  _controller->OnRestartController.push_back([this](int, float, float) {
    _lastState = EEnemyState::Wait;
    OnRestart();
  });
}

engine::GameObject* EnemyFeatureBasedOnState::Child(const std::string& name, const char* field) const {
  if (name.empty() || name == ".") return &gameObject();
  engine::Transform* t = transform().Find(name);
  if (!t) {
    engine::Log::Error(TypeName() + " on " + gameObject().name() + ": " + field + " names no child '" + name +
                       "'");
    return nullptr;
  }
  return &t->gameObject();
}

// An empty list matches no state.
bool EnemyFeatureBasedOnState::Contains(const std::vector<EEnemyState>& states, EEnemyState state) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

// The object is activated before its systems play and deactivated only after they have been
// stopped and cleared. Systems on inactive children are included, but only the effect's root is
// activated, so such children stay inactive.
void EnemyFeatureBasedOnState::ShowEffect(engine::GameObject& effect, bool show) {
  if (show) effect.SetActive(true);
  for (auto* ps : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (show)
      ps->Play();
    else
      ps->Stop(true);
  }
  if (!show) effect.SetActive(false);
}

std::string EnemyFeatureBasedOnState::Who() const { return gameObject().name(); }

}  // namespace game
