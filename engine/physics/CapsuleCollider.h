/*
 * Holds a capsule's radius, height and axis and hands them, with the base's center, to the physics
 * world as an unscaled shape. Each setter stores its value first, then marks the shape for a
 * rebuild.
 */
#pragma once
// A capsule along one local axis; `height` is the total height including both caps.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return _radius; }
  float height() const { return _height; }
  int direction() const { return _direction; }
  void SetRadius(float radius) {
    _radius = radius;
    MarkShapeDirty();
  }
  void SetHeight(float height) {
    _height = height;
    MarkShapeDirty();
  }
  // 0 X, 1 Y, 2 Z.
  void SetDirection(int axis) {
    // An axis outside 0 to 2 falls back to Y, so -1 and 3 both give 1.
    _direction = axis < 0 || axis > 2 ? 1 : axis;
    MarkShapeDirty();
  }
  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Capsule;
    s.center = center();
    s.radius = _radius;
    s.height = _height;
    s.direction = _direction;
    return s;
  }
  std::string TypeName() const override { return "CapsuleCollider"; }
  static void Describe(meta::Members<CapsuleCollider>& m) {
    m.Base<Collider>();
    // Values read from JSON pass through the setters, so the axis check and rebuild mark apply
    // there too.
    m.Field("radius", &CapsuleCollider::_radius).Set(&CapsuleCollider::SetRadius);
    m.Field("height", &CapsuleCollider::_height).Set(&CapsuleCollider::SetHeight);
    m.Field("direction", &CapsuleCollider::_direction).Set(&CapsuleCollider::SetDirection);
  }

 private:
  float _radius = 0.5f;
  // With the default radius, the straight part between the caps is 2.0 - 2 * 0.5 = 1.0 long.
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
