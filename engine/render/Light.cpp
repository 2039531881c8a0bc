/*
 * Puts a light into RenderRegistry while it is enabled; disabling or destroying it takes it out.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

Light::~Light() { RenderRegistry::Remove(*this); }
void Light::OnEnable() { RenderRegistry::Add(*this); }
void Light::OnDisable() { RenderRegistry::Remove(*this); }

}  // namespace engine
