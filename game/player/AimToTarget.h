#pragma once
// Turns the weapon rig towards the current target (and back to straight ahead without one), about
// the vertical axis, within maxAngle.
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class PlayerTargeting;

class AimToTarget final : public engine::Component {
 public:
  float aimSpeed = 15;
  float angleFactor = 1;
  float curAngle = 0;
  float maxAngle = 90;
  float returnSpeed = 10;
  // The transform turned: this object unless set.
  engine::Handle<engine::Transform> aimRoot;
  engine::Handle<PlayerTargeting> playerTargeting;

  void Start() override;
  void Update() override;

  static void Describe(engine::meta::Members<AimToTarget>& m) {
    m.Field("aimSpeed", &AimToTarget::aimSpeed);
    m.Field("angleFactor", &AimToTarget::angleFactor);
    m.Field("maxAngle", &AimToTarget::maxAngle);
    m.Field("returnSpeed", &AimToTarget::returnSpeed);
  }
};

}  // namespace game
