#pragma once
// A light on its object: directional (shines along the object's +Z) or a point light with a range.
// The renderer uses the brightest directional light and up to four point lights nearest the camera
// (none at the low quality level).
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point };
DL_ENUM_NAMES(LightType, Directional, Point)

class Light : public Component {
 public:
  std::string TypeName() const override { return "Light"; }
  LightType type = LightType::Directional;
  Color color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  // point lights: no light past this distance

  // Template fields ("color" is a colour, read by hand). `type` is written "kind": a component
  // object's "type" names the component.
  static void Describe(meta::Members<Light>& m) {
    m.Field("kind", &Light::type);
    m.Field("color", &Light::color);
    m.Field("intensity", &Light::intensity);
    m.Field("range", &Light::range);
  }
};

}  // namespace engine
