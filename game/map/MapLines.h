#pragma once
// The road drawn between the map's spots: when created, its polyline (on the same object) takes the
// spots' anchored positions in child order, each moved by `Offset`.
#include <glm/vec2.hpp>

#include <string>
#include "engine/meta/GlmMeta.h"

#include "engine/scene/Component.h"

namespace game {

class MapLines final : public engine::Component {
 public:
  std::string TypeName() const override { return "MapLines"; }
  std::string _locationsPath;  // the spots' parent, by path from this object's parent
  glm::vec2 Offset{0.0f};

  // Rebuilds the polyline from the spots.
  void Build();
  void Start() override { Build(); }

  static void Describe(engine::meta::Members<MapLines>& m) {
    m.Field("_locationsPath", &MapLines::_locationsPath);
    m.Field("Offset", &MapLines::Offset);
  }
};

}  // namespace game
