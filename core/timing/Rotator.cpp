/*
 * Turns the object by Rotation times deltaTime: 90 degrees per second over 0.5 s gives 45.
 */
#include "core/timing/Rotator.h"

#include "engine/base/Time.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/Transform.h"

namespace core {

void Rotator::Update() { transform().Rotate(Rotation * engine::Time::deltaTime); }

void Rotator::Register() { engine::RegisterDescribedComponent<Rotator>("Rotator"); }

}  // namespace core
