/*
 * Keeps the shadow listed in RenderRegistry from enabling until it is disabled or destroyed.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

BlobShadow::~BlobShadow() { RenderRegistry::Remove(*this); }
void BlobShadow::OnEnable() { RenderRegistry::Add(*this); }
void BlobShadow::OnDisable() { RenderRegistry::Remove(*this); }

}  // namespace engine
