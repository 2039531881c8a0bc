/*
 * Holds the settings of a body and the input scripts give it between steps. Changed settings are
 * reported to PhysicsWorld, which rebuilds the Bullet body from them at a later sync. While a
 * dynamic Bullet body exists, velocities are read from it and written straight to it; forces and
 * moves wait in _pending until the step spends them. _registered guards against registering twice
 * or unregistering a body the world does not know.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
btRigidBody* Body(void* p) { return static_cast<btRigidBody*>(p); }
glm::vec3 G(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 B(const glm::vec3& v) { return {v.x, v.y, v.z}; }
}  // namespace

Rigidbody::~Rigidbody() {
  if (_registered) PhysicsWorld::Unregister(*this);
}

void Rigidbody::OnEnable() {
  if (_registered) return;
  _registered = true;
  PhysicsWorld::Register(*this);
}

void Rigidbody::OnDisable() {
  if (!_registered) return;
  _registered = false;
  PhysicsWorld::Unregister(*this);
}

void Rigidbody::Changed() {
  if (_registered) PhysicsWorld::Changed(*this);
}

void Rigidbody::SetMass(float mass) {
  // Kept above zero, because Bullet takes a mass of zero for an immovable body.
  _mass = std::max(mass, 1e-4f);
  Changed();
}
void Rigidbody::SetKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  Changed();
}
void Rigidbody::SetUseGravity(bool use) {
  if (_useGravity == use) return;
  _useGravity = use;
  Changed();
}
void Rigidbody::SetDrag(float drag) {
  _drag = std::max(drag, 0.0f);
  Changed();
}
void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::max(drag, 0.0f);
  Changed();
}
void Rigidbody::SetConstraints(unsigned constraints) {
  _constraints = static_cast<RigidbodyConstraints>(constraints);
  Changed();
}

glm::vec3 Rigidbody::velocity() const {
  if (_body) return G(Body(_body)->getLinearVelocity());
  return _pending.velocity.value_or(glm::vec3(0.0f));
}
// Without a dynamic Bullet body the value waits for the next build, which applies it if the body
// is dynamic by then and otherwise drops it.
void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (_body && !_isKinematic) {
    Body(_body)->setLinearVelocity(B(v));
    Body(_body)->activate(true);
  } else {
    _pending.velocity = v;
  }
}
glm::vec3 Rigidbody::angularVelocity() const {
  if (_body) return G(Body(_body)->getAngularVelocity());
  return _pending.angularVelocity.value_or(glm::vec3(0.0f));
}
void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (_body && !_isKinematic) {
    Body(_body)->setAngularVelocity(B(w));
    Body(_body)->activate(true);
  } else {
    _pending.angularVelocity = w;
  }
}

glm::vec3 Rigidbody::position() const {
  // A kinematic body reports where it is going; a dynamic one may be stopped on the way, so it
  // reports where it is.
  if (_pending.position && _isKinematic) return *_pending.position;
  return transform().position();
}
glm::quat Rigidbody::rotation() const {
  if (_pending.rotation && _isKinematic) return *_pending.rotation;
  return transform().rotation();
}

void Rigidbody::MovePosition(const glm::vec3& p) { _pending.position = p; }
void Rigidbody::MoveRotation(const glm::quat& q) { _pending.rotation = glm::normalize(q); }

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      _pending.force += f;
      break;
    case ForceMode::Acceleration:
      // Multiplied by mass so that mass cancels out: 3 on a body of mass 2 adds a force of 6,
      // which accelerates it by 3.
      _pending.force += f * _mass;
      break;
    case ForceMode::Impulse:
      _pending.impulse += f;
      break;
    case ForceMode::VelocityChange:
      _pending.impulse += f * _mass;
      break;
  }
  _pending.wake = true;
}

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
  if (_isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
      _pending.torque += t;
      break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange:
      _pending.angularImpulse += t;
      break;
  }
  _pending.wake = true;
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwards,
                                  ForceMode mode) {
  glm::vec3 origin = center - glm::vec3(0, upwards, 0);
  glm::vec3 d = position() - origin;
  float dist = glm::length(d);
  if (radius > 0 && dist > radius) return;
  // Fades linearly to the edge: radius 10 and distance 4 leave 0.6 of the force. A radius of zero
  // or less means no limit and no fading. A body right at the origin is pushed straight up.
  float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
  glm::vec3 dir = dist > 1e-5f ? d / dist : glm::vec3(0, 1, 0);
  AddForce(dir * force * falloff, mode);
}

void Rigidbody::Sleep() {
  // The last of Sleep and WakeUp wins, as each clears the other's request.
  _pending.sleep = true;
  _pending.wake = false;
  if (_body) PhysicsWorld::ApplyNow(*this);
}

void Rigidbody::WakeUp() {
  _pending.wake = true;
  _pending.sleep = false;
  if (_body) PhysicsWorld::ApplyNow(*this);
}

bool Rigidbody::IsSleeping() const {
  if (!_body) return _pending.sleep;
  int s = Body(_body)->getActivationState();
  return s == ISLAND_SLEEPING;
}

}  // namespace engine
