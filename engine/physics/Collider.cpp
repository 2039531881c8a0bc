/*
 * Keeps a collider's presence in the physics world in step with its enabled state; one flag makes
 * registration and removal happen once per cycle, and setters report changes only while it is set.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::~Collider() {
  // Covers a collider destroyed while still enabled; after OnDisable the flag is already clear.
  if (_registered) PhysicsWorld::Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  MarkShapeDirty();
}

void Collider::SetCenter(const glm::vec3& center) {
  _center = center;
  MarkShapeDirty();
}

void Collider::SetMaterial(float friction, float bounciness) {
  _friction = friction;
  _bounciness = bounciness;
  MarkShapeDirty();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
  if (_registered) return;
  _registered = true;
  PhysicsWorld::Register(*this);
}

void Collider::OnDisable() {
  if (!_registered) return;
  _registered = false;
  PhysicsWorld::Unregister(*this);
}

void Collider::MarkShapeDirty() {
  // Values set before enabling are just stored; the world learns of the collider at registration.
  if (_registered) PhysicsWorld::Changed(*this);
}

}  // namespace engine
