#pragma once
// A body that sinks into the ground after death: every frame while the enemy is dead, the child
// _goToDown goes down at _speed metres per second until its local height reaches _targetHeight. It comes
// back up to its first height when the enemy restarts.
#include <string>

#include <glm/vec3.hpp>

#include "engine/meta/Members.h"
#include "engine/scene/Handle.h"
#include "game/enemies/EnemyFeatureBasedOnState.h"

namespace engine {
class Transform;
}

namespace game {

class DeathDownFeature final : public EnemyFeatureBasedOnState {
 public:
  std::string _goToDown = "View";
  float _targetHeight = -2;
  float _speed = 0.5f;

  static void Describe(engine::meta::Members<DeathDownFeature>& m) {
    m.Field("_goToDown", &DeathDownFeature::_goToDown);
    m.Field("_targetHeight", &DeathDownFeature::_targetHeight);
    m.Field("_speed", &DeathDownFeature::_speed);
  }
  std::string TypeName() const override { return "DeathDownFeature"; }
  static void Register();

  // The local height of the sinking object (tests, debug).
  float Height() const;

  void Awake() override;
  void Update() override;

 protected:
  void OnRestart() override;

 private:
  engine::Handle<engine::GameObject> _down;
  glm::vec3 _startLocal{0.0f};
  bool _sinking = false;
};

}  // namespace game
