#pragma once
// Registers the physics components with the template loader ("BoxCollider", "SphereCollider",
// "CapsuleCollider", "Rigidbody"). main() and tools call it once at start-up.
//
// Template fields (all optional):
//   colliders: "center": [x,y,z], "isTrigger": bool, "friction", "bounciness";
//     BoxCollider "size": [x,y,z]; SphereCollider "radius"; CapsuleCollider "radius", "height",
//     "direction" (0 X, 1 Y, 2 Z)
//   Rigidbody: "mass", "isKinematic", "useGravity", "drag", "angularDrag", "freezeRotation": bool,
//     "constraints": number or list of names ("FreezePositionX" ... "FreezeRotationZ", "FreezePosition",
//     "FreezeRotation", "FreezeAll")
namespace engine {
void RegisterPhysicsComponents();
}  // namespace engine
