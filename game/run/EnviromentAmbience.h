#pragma once
// The ambience of the run's environment: when it starts, builds "Ambience/<environment>" under
// itself (beds and side sounds), for the environment the environment switcher chose.
#include "engine/scene/Component.h"

namespace game {

class EnviromentAmbience final : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game
