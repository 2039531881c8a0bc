#pragma once
// Varies a block's props: when created, activates one of the listed children (normally all
// inactive), chosen uniformly with the engine's generator.
#include <string>
#include <vector>

#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace game {

class RandomEnabled final : public engine::Component {
 public:
  std::vector<std::string> list;  // names of children (inactive ones included)
  void Awake() override;
  static void Describe(engine::meta::Members<RandomEnabled>& m) { m.Field("list", &RandomEnabled::list); }
};

}  // namespace game
