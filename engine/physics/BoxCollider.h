#pragma once
// An axis-aligned box in its object's space (scaled by the object's lossy scale).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  const glm::vec3& size() const { return _size; }
  void SetSize(const glm::vec3& size) {
    _size = size;
    MarkShapeDirty();
  }
  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Box;
    s.center = center();
    s.size = _size;
    return s;
  }
  std::string TypeName() const override { return "BoxCollider"; }
  static void Describe(meta::Members<BoxCollider>& m) {
    m.Base<Collider>();
    m.Field("size", &BoxCollider::_size).Set(&BoxCollider::SetSize);
  }

 private:
  glm::vec3 _size{1.0f};
};

}  // namespace engine
