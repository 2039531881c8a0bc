/*
 * Registers the renderer for drawing while it is enabled, and picks its mesh by distance and its
 * floats by priority: property block, then material, then fallback.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

MeshRenderer::~MeshRenderer() { RenderRegistry::Remove(*this); }
void MeshRenderer::OnEnable() { RenderRegistry::Add(*this); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(*this); }

Material& MeshRenderer::material() {
  // The copy is taken once, so later changes to the shared material do not reach it.
  if (!_own) _own = _shared ? _shared->Clone() : Material::Default()->Clone();
  return *_own;
}

Mesh* MeshRenderer::MeshFor(float distance) const {
  // Tested first, so the silhouette wins when both distances are exceeded.
  if (silhouetteMesh && distance > silhouetteDistance) return silhouetteMesh.get();
  if (farMesh && distance > farDistance) return farMesh.get();
  return mesh.get();
}

float MeshRenderer::GetFloat(const std::string& name, float fallback) const {
  if (auto it = _floats.find(name); it != _floats.end()) return it->second;
  const auto& m = sharedMaterial();
  return m ? m->GetFloat(name, fallback) : fallback;
}

}  // namespace engine
