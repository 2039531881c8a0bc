#pragma once
// The float-and-spin of pick-up items: -3 degrees about the vertical axis and 0.01 m up or down
// every physics step, the direction flipping every 31 steps.
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace game {

class PerkMoving final : public engine::Component {
 public:
  void FixedUpdate() override;
  bool IsUp() const { return _isUp; }

 private:
  int _counter = 0;
  bool _isUp = false;
  int _maxCounter = 30;
};

// A head lamp lit in night missions only.
class FlashLight final : public engine::Component {
 public:
  std::string FlashLightGo = "FlashLight";  // name of the lamp object (a child)
  void Start() override;
  static void Describe(engine::meta::Members<FlashLight>& m) {
    m.Field("FlashLightGo", &FlashLight::FlashLightGo);
  }
};

}  // namespace game
