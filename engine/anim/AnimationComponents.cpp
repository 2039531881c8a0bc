/*
 * Binds the component names "Animator" and "Animation" to their C++ types through the
 * described-field registration, one call per type.
 */
#include "engine/anim/AnimationComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/DescribedFields.h"

namespace engine {

void RegisterAnimationComponents() {
  RegisterDescribedComponent<Animator>("Animator");
  RegisterDescribedComponent<Animation>("Animation");
}

}  // namespace engine
