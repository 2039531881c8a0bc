#pragma once
// A simulated body made of the colliders on its object. Dynamic bodies fall, collide and are pushed;
// kinematic bodies move only where scripts put them and push dynamic ones. Owned by its object; the
// object's transform follows the body after each physics step.
//
// MovePosition/MoveRotation (call them from FixedUpdate): a kinematic body goes to the target in the
// next step. A dynamic body is driven there by velocity for that one step, so static obstacles stop
// it while it still slides along them, and lighter dynamic bodies in the way are pushed.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>

#include "engine/meta/EnumNames.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags, combined with |.
enum RigidbodyConstraints : unsigned {
  kConstraintsNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};
// Template names of the constraints: "FreezeRotation", or a list of names that add up.
inline std::span<const meta::EnumEntry<RigidbodyConstraints>> DescribeEnum(RigidbodyConstraints) {
  static constexpr meta::EnumEntry<RigidbodyConstraints> kEntries[] = {{kConstraintsNone, "None"},
                                                                       {kFreezePositionX, "FreezePositionX"},
                                                                       {kFreezePositionY, "FreezePositionY"},
                                                                       {kFreezePositionZ, "FreezePositionZ"},
                                                                       {kFreezeRotationX, "FreezeRotationX"},
                                                                       {kFreezeRotationY, "FreezeRotationY"},
                                                                       {kFreezeRotationZ, "FreezeRotationZ"},
                                                                       {kFreezePosition, "FreezePosition"},
                                                                       {kFreezeRotation, "FreezeRotation"},
                                                                       {kFreezeAll, "FreezeAll"}};
  return kEntries;
}

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  bool isKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  float drag() const { return _drag; }
  float angularDrag() const { return _angularDrag; }
  void SetDrag(float drag);
  void SetAngularDrag(float drag);
  unsigned constraints() const { return _constraints; }
  void SetConstraints(unsigned constraints);
  void SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? (_constraints | kFreezeRotation) : (_constraints & ~unsigned(kFreezeRotation)));
  }

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const glm::vec3& w);

  // The body's pose in the world (the transform's, once the body has been stepped).
  glm::vec3 position() const;
  glm::quat rotation() const;

  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  // Dynamic bodies only (ignored by kinematic ones, as an engine does).
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position` that falls off linearly to 0 at `radius`; `upwards` lifts the
  // apparent centre under the body.
  void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwards = 0,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "Rigidbody"; }
  // Template fields; "constraints" by name ("FreezeRotation") or a list of names.
  static void Describe(meta::Members<Rigidbody>& m) {
    m.Field("mass", &Rigidbody::_mass).Set(&Rigidbody::SetMass);
    m.Field("isKinematic", &Rigidbody::_isKinematic).Set(&Rigidbody::SetKinematic);
    m.Field("useGravity", &Rigidbody::_useGravity).Set(&Rigidbody::SetUseGravity);
    m.Field("drag", &Rigidbody::_drag).Set(&Rigidbody::SetDrag);
    m.Field("angularDrag", &Rigidbody::_angularDrag).Set(&Rigidbody::SetAngularDrag);
    m.Field("constraints", &Rigidbody::_constraints).Set(&Rigidbody::SetConstraintSet);
  }

  // Physics world internals.
  struct Pending {
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    glm::vec3 force{0.0f}, impulse{0.0f}, torque{0.0f}, angularImpulse{0.0f};
    bool sleep = false, wake = false;
    std::optional<glm::vec3> velocity, angularVelocity;
  };
  Pending& pending() { return _pending; }
  void* bodyHandle() const { return _body; }
  void SetBodyHandle(void* body) { _body = body; }

 private:
  void Changed();  // mass/kind/gravity changed: the body is rebuilt before the next step
  void SetConstraintSet(RigidbodyConstraints constraints) { SetConstraints(constraints); }

  float _mass = 1;
  bool _isKinematic = false;
  bool _useGravity = true;
  float _drag = 0;
  float _angularDrag = 0.05f;
  RigidbodyConstraints _constraints = kConstraintsNone;
  Pending _pending;
  void* _body = nullptr;  // btRigidBody of the world, when built
  bool _registered = false;
};

}  // namespace engine
