#pragma once
// A sphere in its object's space (radius scaled by the largest axis of the object's scale).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
  }
  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Sphere;
    s.center = center();
    s.radius = _radius;
    return s;
  }
  std::string TypeName() const override { return "SphereCollider"; }
  static void Describe(meta::Members<SphereCollider>& m) {
    m.Base<Collider>();
    m.Field("radius", &SphereCollider::_radius).Set(&SphereCollider::SetRadius);
  }

 private:
  float _radius = 0.5f;
};

}  // namespace engine
