#include "engine/render/RenderComponents.h"

#include "engine/meta/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFields.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace engine {

// MeshBuilders.cpp
void RegisterMeshBuilders();
std::shared_ptr<Mesh> SizedPrimitive(const std::string& shape, const glm::vec3& size);

namespace {

// Applies the template's render-settings fields when its object awakes.
class RenderSettingsComponent : public Component {
 public:
  std::string TypeName() const override { return "RenderSettings"; }
  bool fog = RenderSettings::fog;
  Color fogColor = RenderSettings::fogColor;
  float fogStart = RenderSettings::fogStartDistance;
  float fogEnd = RenderSettings::fogEndDistance;
  Color ambient = RenderSettings::ambientLight;
  static void Describe(meta::Members<RenderSettingsComponent>& m) {
    m.Field("fog", &RenderSettingsComponent::fog);
    m.Field("fogColor", &RenderSettingsComponent::fogColor);
    m.Field("fogStart", &RenderSettingsComponent::fogStart);
    m.Field("fogEnd", &RenderSettingsComponent::fogEnd);
    m.Field("ambient", &RenderSettingsComponent::ambient);
  }
  void Awake() override {
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStart;
    RenderSettings::fogEndDistance = fogEnd;
    RenderSettings::ambientLight = ambient;
  }
};

// A mesh renderer from a template: a primitive "mesh" ("Box", "Sphere", ...) of "size", and the
// material fields.
class TemplateMeshRenderer final : public MeshRenderer {
 public:
  std::string shape = "Box";
  glm::vec3 size{1.0f};
  MaterialFields look;
  static void Describe(meta::Members<TemplateMeshRenderer>& m) {
    m.Field("mesh", &TemplateMeshRenderer::shape);
    m.Field("size", &TemplateMeshRenderer::size);
    m.Inline(&TemplateMeshRenderer::look);
  }
  void OnFieldsRead() {
    mesh = SizedPrimitive(shape, size);
    if (!mesh) throw meta::JsonError("mesh", "unknown mesh \"" + shape + "\"");
    SetSharedMaterial(look.Make(BlendMode::Opaque));
  }
};

// A particle system from a template: its own fields and those of its (unlit, additive by default)
// material; the particle colours come from "color" and "endColor".
class TemplateParticleSystem final : public ParticleSystem {
 public:
  MaterialFields look;
  static void Describe(meta::Members<TemplateParticleSystem>& m) {
    m.Base<ParticleSystem>();
    m.Inline(&TemplateParticleSystem::look);
  }
  void OnFieldsRead() {
    auto m = look.Make(BlendMode::Additive);
    m->color = Color::White();
    m->lit = false;
    material = m;
  }
};

}  // namespace

std::shared_ptr<Material> MaterialFields::Make(BlendMode defaultBlend) const {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->emission = emission;
  m->blend = blend.value_or(defaultBlend);
  m->lit = lit.value_or(m->blend == BlendMode::Opaque);
  m->doubleSided = doubleSided;
  m->fog = fog;
  m->texture = texture;
  if (texture && repeat) texture->repeat = true;
  m->textureScale = tiling;
  m->textureOffset = offset;
  for (const auto& [k, v] : floats) m->SetFloat(k, v);
  return m;
}

void RegisterRenderComponents() {
  static bool done = false;
  if (done) return;
  done = true;

  RegisterDescribedComponent<TemplateMeshRenderer>("MeshRenderer");
  RegisterDescribedComponent<Camera>("Camera");
  RegisterDescribedComponent<Light>("Light");
  RegisterDescribedComponent<TemplateParticleSystem>("ParticleSystem");
  RegisterDescribedComponent<RenderSettingsComponent>("RenderSettings");
  RegisterMeshBuilders();
  SceneManager::AddUnloadingListener([](Scene&) { RenderSettings::Reset(); });
}

}  // namespace engine
