#pragma once
// A light on its object: directional (shines along the object's +Z, the sun or the moon), a point
// light with a range, or a spot light (a point light shining along +Z in a cone: flashlights,
// headlights). Point and spot light fades smoothly to nothing at `range`. The renderer uses the
// brightest directional light and the four point or spot lights that light the view most (nearest
// the camera, brightest first).
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
DL_ENUM_NAMES(LightType, Directional, Point, Spot)

class Light : public Component {
 public:
  ~Light() override;
  std::string TypeName() const override { return "Light"; }
  void OnEnable() override;
  void OnDisable() override;
  LightType type = LightType::Directional;
  Color color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;           // point and spot lights: no light past this distance
  float spotAngle = 50.0f;       // spot lights: the full cone, degrees
  float innerSpotAngle = 30.0f;  // spot lights: full strength inside this cone

  // Template fields ("color" is a colour, read by hand). `type` is written "kind": a component
  // object's "type" names the component.
  static void Describe(meta::Members<Light>& m) {
    m.Field("kind", &Light::type);
    m.Field("color", &Light::color);
    m.Field("intensity", &Light::intensity);
    m.Field("range", &Light::range);
    m.Field("spotAngle", &Light::spotAngle);
    m.Field("innerSpotAngle", &Light::innerSpotAngle);
  }
};

}  // namespace engine
