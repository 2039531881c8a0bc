/*
 * Binds the collider and rigidbody classes, each as a template argument, to the type names that
 * templates use for them, so the loader can map one to the other.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/DescribedFields.h"

namespace engine {

void RegisterPhysicsComponents() {
  RegisterDescribedComponent<BoxCollider>("BoxCollider");
  RegisterDescribedComponent<SphereCollider>("SphereCollider");
  RegisterDescribedComponent<CapsuleCollider>("CapsuleCollider");
  RegisterDescribedComponent<Rigidbody>("Rigidbody");
}

}  // namespace engine
