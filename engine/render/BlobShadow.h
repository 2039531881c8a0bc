#pragma once
// A soft dark disc on the ground under its object (characters, cars, props): the shadow of the low
// quality level, where no shadow map is drawn. It lies at `groundHeight` below the object's
// position, `radius` metres wide (scaled by the object's scale), fading as the object rises.
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

class BlobShadow : public Component {
 public:
  ~BlobShadow() override;
  std::string TypeName() const override { return "BlobShadow"; }
  void OnEnable() override;
  void OnDisable() override;

  float radius = 0.5f;
  float opacity = 0.6f;
  float groundHeight = 0.02f;  // world height of the ground it lies on
  float stretch = 1.0f;        // length along the object's +Z over its width (cars)

  static void Describe(meta::Members<BlobShadow>& m) {
    m.Field("radius", &BlobShadow::radius);
    m.Field("opacity", &BlobShadow::opacity);
    m.Field("groundHeight", &BlobShadow::groundHeight);
    m.Field("stretch", &BlobShadow::stretch);
  }
};

}  // namespace engine
