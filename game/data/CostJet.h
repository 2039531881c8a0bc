#pragma once
// The reactive holder of a Cost (screens bind prices to it).
#include "core/jet/Jet.h"
#include "game/data/Cost.h"

namespace game {

class CostJet final : public core::Jet<Cost> {
 public:
  using Jet::Jet;
};

}  // namespace game
