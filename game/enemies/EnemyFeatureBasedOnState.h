#pragma once
// Base of the enemy features that react to the enemy entering a state: one component beside the enemy
// controller, bound to it when created. It records each state entered, then calls OnEnterState; when the
// controller restarts (out of the pool, at the start of play) the recorded state goes back to Wait and
// OnRestart lets the feature forget its last life. Main thread only.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/enemies/EEnemyState.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseEnemyController;

class EnemyFeatureBasedOnState : public engine::Component {
 public:
  // The enemy controller on the same object (or a parent); null when the template has none.
  BaseEnemyController* EnemyController() const { return _controller; }
  // The state last entered since the last restart.
  EEnemyState EnemyState() const { return _lastState; }

  void Awake() override;

 protected:
  virtual void OnEnterState(EEnemyState) {}
  virtual void OnRestart() {}
  // The child named `name` below this object (or this object itself for an empty name or "."); null and
  // an error naming the field when it is missing.
  engine::GameObject* Child(const std::string& name, const char* field) const;
  static bool Contains(const std::vector<EEnemyState>& states, EEnemyState state);
  // Shows `effect` and plays every particle system in it, or stops them (clearing their particles) and
  // hides it.
  static void ShowEffect(engine::GameObject& effect, bool show);
  // The enemy's name for the log.
  std::string Who() const;

  BaseEnemyController* _controller = nullptr;
  EEnemyState _lastState = EEnemyState::Wait;
};

}  // namespace game
