#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TemplateFields.h"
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
  glm::vec4 fogColor = RenderSettings::fogColor;
  float fogStart = RenderSettings::fogStartDistance;
  float fogEnd = RenderSettings::fogEndDistance;
  glm::vec4 ambient = RenderSettings::ambientLight;
  // The plain fields; "fogColor" and "ambient" are colours, read by hand.
  static void Describe(meta::Members<RenderSettingsComponent>& m) {
    m.Field("fog", &RenderSettingsComponent::fog);
    m.Field("fogStart", &RenderSettingsComponent::fogStart);
    m.Field("fogEnd", &RenderSettingsComponent::fogEnd);
  }
  void Awake() override {
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStart;
    RenderSettings::fogEndDistance = fogEnd;
    RenderSettings::ambientLight = ambient;
  }
};

BlendMode ReadBlend(const nlohmann::json& j, BlendMode def) {
  std::string b = fields::String(j, "blend");
  if (b == "Alpha" || b == "Transparent") return BlendMode::Alpha;
  if (b == "Additive") return BlendMode::Additive;
  if (b == "Opaque") return BlendMode::Opaque;
  return def;
}

std::shared_ptr<Material> ReadMaterial(const nlohmann::json& j, BlendMode defBlend) {
  auto m = std::make_shared<Material>();
  m->color = fields::Colour(j, "color", glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
  m->emission = fields::Colour(j, "emission", glm::vec4(0.0f));
  m->blend = ReadBlend(j, defBlend);
  m->lit = fields::Bool(j, "lit", m->blend == BlendMode::Opaque);
  m->doubleSided = fields::Bool(j, "doubleSided", false);
  m->fog = fields::Bool(j, "fog", true);
  if (auto t = fields::String(j, "texture"); !t.empty()) {
    m->texture = Texture::Load(t);
    if (m->texture && fields::Bool(j, "repeat", false)) m->texture->repeat = true;
  }
  m->textureScale = fields::Vec2(j, "tiling", m->textureScale);
  m->textureOffset = fields::Vec2(j, "offset", m->textureOffset);
  if (auto f = j.find("floats"); f != j.end() && f->is_object())
    for (auto& [k, v] : f->items())
      if (v.is_number()) m->SetFloat(k, v.get<float>());
  return m;
}

}  // namespace

void RegisterRenderComponents() {
  static bool done = false;
  if (done) return;
  done = true;

  Templates::RegisterComponent<MeshRenderer>("MeshRenderer", [](Component& c, const nlohmann::json& j) {
    auto& r = static_cast<MeshRenderer&>(c);
    std::string shape = fields::String(j, "mesh", "Box");
    r.mesh = SizedPrimitive(shape, fields::Vec3(j, "size", glm::vec3(1.0f)));
    if (!r.mesh) throw std::runtime_error("unknown mesh '" + shape + "'");
    r.SetSharedMaterial(ReadMaterial(j, BlendMode::Opaque));
  });
  Templates::RegisterComponent<Camera>("Camera", [](Component& c, const nlohmann::json& j) {
    auto& cam = static_cast<Camera&>(c);
    ReadDescribedFields(meta::TypeOf<Camera>(), &cam, j);
    cam.backgroundColor = fields::Colour(j, "backgroundColor", cam.backgroundColor);
  });
  Templates::RegisterComponent<Light>("Light", [](Component& c, const nlohmann::json& j) {
    auto& l = static_cast<Light&>(c);
    ReadDescribedFields(meta::TypeOf<Light>(), &l, j);
    l.color = fields::Colour(j, "color", l.color);
  });
  Templates::RegisterComponent<ParticleSystem>("ParticleSystem", [](Component& c, const nlohmann::json& j) {
    auto& p = static_cast<ParticleSystem&>(c);
    ReadDescribedFields(meta::TypeOf<ParticleSystem>(), &p, j);
    p.startColor = fields::Colour(j, "color", p.startColor);
    p.endColor = fields::Colour(j, "endColor", p.endColor);
    auto m = ReadMaterial(j, BlendMode::Additive);
    m->color = glm::vec4(1.0f);
    m->lit = false;
    p.material = m;
  });
  Templates::RegisterComponent<RenderSettingsComponent>(
      "RenderSettings", [](Component& c, const nlohmann::json& j) {
        auto& s = static_cast<RenderSettingsComponent&>(c);
        ReadDescribedFields(meta::TypeOf<RenderSettingsComponent>(), &s, j);
        s.fogColor = fields::Colour(j, "fogColor", s.fogColor);
        s.ambient = fields::Colour(j, "ambient", s.ambient);
      });
  RegisterMeshBuilders();
  SceneManager::AddUnloadingListener([](Scene&) { RenderSettings::Reset(); });
}

}  // namespace engine
