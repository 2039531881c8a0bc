#pragma once
// Clears the run's event subscriptions when the run scene is torn down.
#include "engine/scene/Component.h"

namespace game {

class RunManager final : public engine::Component {
 public:
  void OnDestroy() override;
};

}  // namespace game
