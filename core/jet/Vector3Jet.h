#pragma once
// A reactive 3D vector (a position bindings place objects at). Its text is "x:y:z".
#include <glm/vec3.hpp>

#include "core/jet/Jet.h"

namespace core {

class Vector3Jet final : public Jet<glm::vec3> {
 public:
  using Jet::Jet;
  std::string ToString() const override;
};

}  // namespace core
