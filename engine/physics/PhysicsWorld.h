#pragma once
// Internal to engine/physics: how colliders and bodies tell the world about themselves.
namespace engine {
class Collider;
class Rigidbody;
namespace PhysicsWorld {
void Register(Collider& c);
void Unregister(Collider& c);  // also from destructors: never touches the collider's object
void Changed(Collider& c);
void Register(Rigidbody& b);
void Unregister(Rigidbody& b);
void Changed(Rigidbody& b);
// Applies a body's pending changes at once when it is built (velocity, sleep).
void ApplyNow(Rigidbody& b);
}  // namespace PhysicsWorld
}  // namespace engine
