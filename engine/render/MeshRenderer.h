#pragma once
// Draws a mesh with a material at its object's transform. Per-instance values (a tint, float
// parameters such as a dissolve amount) go into the renderer's property block without copying the
// material; material() makes the renderer's own copy for anything else.
#include <map>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Material;
class Mesh;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), _shared(std::move(material)) {}
  ~MeshRenderer() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "MeshRenderer"; }

  std::shared_ptr<Mesh> mesh;

  const std::shared_ptr<Material>& sharedMaterial() const { return _own ? _own : _shared; }
  void SetSharedMaterial(std::shared_ptr<Material> m) {
    _shared = std::move(m);
    _own.reset();
  }
  // This renderer's own material, copied from the shared one on first use.
  Material& material();

  // Property block: multiplies the material colour / overrides material floats for this renderer only.
  Color tint{1.0f};
  void SetFloat(const std::string& name, float value) { _floats[name] = value; }
  float GetFloat(const std::string& name, float fallback = 0.0f) const;
  void ClearProperties() {
    _floats.clear();
    tint = Color::White();
  }
  const std::map<std::string, float>& properties() const { return _floats; }

  // Objects in these layers are drawn by cameras whose culling mask has the layer's bit.
  bool visible = true;
  // Drawn into the sun's shadow map (when its material casts shadows too).
  bool castShadows = true;
  // A cheaper mesh drawn instead of `mesh` when the camera is more than `farDistance` metres from it
  // (none: always `mesh`). It should fit inside `mesh`'s bounds.
  std::shared_ptr<Mesh> farMesh;
  float farDistance = 0;
  // The cheapest mesh (its outline in boxes), drawn beyond `silhouetteDistance` metres.
  std::shared_ptr<Mesh> silhouetteMesh;
  float silhouetteDistance = 0;

  // The mesh to draw seen from `distance` metres: `mesh`, `farMesh` beyond `farDistance`,
  // `silhouetteMesh` beyond `silhouetteDistance`; a missing level leaves the nearer one.
  Mesh* MeshFor(float distance) const;

 private:
  std::shared_ptr<Material> _shared;
  std::shared_ptr<Material> _own;
  std::map<std::string, float> _floats;
};

}  // namespace engine
