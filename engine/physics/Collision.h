#pragma once
// What OnCollisionEnter receives: the other side of a new contact between two solid colliders.
// The pointers are valid during the callback only; keep a Handle to keep them.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // points from the other collider towards the receiving one
  float separation = 0;    // negative when penetrating
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;    // its body, if any
  glm::vec3 relativeVelocity{0.0f};  // the other body's velocity minus the receiver's
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
