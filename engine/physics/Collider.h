#pragma once
// Base of the box, sphere and capsule colliders. A collider on an object with a Rigidbody is part of
// that body; one without a body (or on a child of a body's object) follows its transform. Enabled
// colliders take part in contacts, ray casts and overlap tests; disabled ones are out of the world.
// Triggers report OnTriggerEnter/Exit instead of blocking. Colliders are owned by their object.
#include <glm/vec3.hpp>

#include "engine/meta/GlmMeta.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

// What the physics world builds for a collider, in the collider's object's local space (unscaled).
struct ColliderShape {
  enum Kind { Box, Sphere, Capsule } kind = Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box: full extents
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: total height, caps included
  int direction = 1;     // capsule axis: 0 X, 1 Y, 2 Z
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  const glm::vec3& center() const { return _center; }
  void SetCenter(const glm::vec3& center);
  float friction() const { return _friction; }
  float bounciness() const { return _bounciness; }
  void SetMaterial(float friction, float bounciness);
  void SetFriction(float friction) { SetMaterial(friction, _bounciness); }
  void SetBounciness(float bounciness) { SetMaterial(_friction, bounciness); }

  // The body this collider belongs to: a Rigidbody on its object or the nearest ancestor; null for a
  // free collider.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape Shape() const = 0;

  // Template fields every collider has (the shapes add theirs after these).
  static void Describe(meta::Members<Collider>& m) {
    m.Field("center", &Collider::_center).Set(&Collider::SetCenter);
    m.Field("isTrigger", &Collider::_isTrigger).Set(&Collider::SetTrigger);
    m.Field("friction", &Collider::_friction).Set(&Collider::SetFriction);
    m.Field("bounciness", &Collider::_bounciness).Set(&Collider::SetBounciness);
  }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Shape parameters changed: the world rebuilds this object's shapes before the next step or query.
  void MarkShapeDirty();

 private:
  bool _isTrigger = false;
  glm::vec3 _center{0.0f};
  float _friction = 0.5f;
  float _bounciness = 0.0f;
  bool _registered = false;
};

}  // namespace engine
