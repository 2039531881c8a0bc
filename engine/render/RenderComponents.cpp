#include "engine/render/RenderComponents.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/render/TemplateFields.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

// Colours may be written "#rrggbb(aa)" or [r, g, b(, a)]: the described glm::vec4 members read
// [r, g, b, a], so the other forms are widened first.
nlohmann::json WithColours(const nlohmann::json& j, std::initializer_list<const char*> keys) {
  nlohmann::json out = j;
  for (const char* k : keys) {
    auto it = out.find(k);
    if (it == out.end()) continue;
    if (!(it->is_string() || (it->is_array() && it->size() == 3 && (*it)[0].is_number())))
      continue;  // the described reader reports other shapes
    glm::vec4 c = fields::ColorValue(*it, glm::vec4(-1.0f));
    if (c.r < 0) throw std::runtime_error(std::string("field '") + k + "': not a colour");
    *it = {c.r, c.g, c.b, c.a};
  }
  return out;
}

// Applies the template's render-settings fields when its object awakes.
class RenderSettingsComponent : public Component {
 public:
  std::string TypeName() const override { return "RenderSettings"; }
#define DL_COPY_SETTING(type, name, value) type name = RenderSettings::name;
  DL_RENDER_SETTINGS(DL_COPY_SETTING)
#undef DL_COPY_SETTING
  bool linearFog = false;
  static void Describe(meta::Members<RenderSettingsComponent>& m) {
    using C = RenderSettingsComponent;
    m.Field("fog", &C::fog);
    m.Field("fogColor", &C::fogColor);
    m.Field("fogDensity", &C::fogDensity);
    m.Field("fogHeight", &C::fogHeight);
    m.Field("fogHeightFalloff", &C::fogHeightFalloff);
    m.Field("fogMax", &C::fogMax);
    m.Field("fogStartDistance", &C::fogStartDistance).Stored("fogStart");
    m.Field("fogEndDistance", &C::fogEndDistance).Stored("fogEnd");
    m.Field("ambientLight", &C::ambientLight).Stored("ambient");
    m.Field("groundAmbient", &C::groundAmbient);
    m.Field("sky", &C::sky);
    m.Field("skyTop", &C::skyTop);
    m.Field("skyHorizon", &C::skyHorizon);
    m.Field("horizonGlow", &C::horizonGlow);
    m.Field("horizonGlowStrength", &C::horizonGlowStrength);
    m.Field("horizonGlowDirection", &C::horizonGlowDirection);
    m.Field("moonColor", &C::moonColor);
    m.Field("shadows", &C::shadows);
    m.Field("shadowStrength", &C::shadowStrength);
    m.Field("shadowDistance", &C::shadowDistance);
    m.Field("bloom", &C::bloom);
    m.Field("bloomThreshold", &C::bloomThreshold);
    m.Field("bloomIntensity", &C::bloomIntensity);
    m.Field("vignette", &C::vignette);
    m.Field("vignetteStrength", &C::vignetteStrength);
    m.Field("edgeTintOn", &C::edgeTintOn);
    m.Field("edgeTintColor", &C::edgeTintColor);
  }
  void Awake() override {
#define DL_APPLY_SETTING(type, name, value) RenderSettings::name = name;
    DL_RENDER_SETTINGS(DL_APPLY_SETTING)
#undef DL_APPLY_SETTING
    if (linearFog) RenderSettings::SetLinearFog(fogStartDistance, fogEndDistance);
  }
};

const std::initializer_list<const char*> kSettingColours = {"fogColor",  "ambient",      "groundAmbient",
                                                            "skyTop",    "skyHorizon",   "horizonGlow",
                                                            "moonColor", "edgeTintColor"};

// A template's material object (the component's own fields, see Material.h).
std::shared_ptr<Material> ReadMaterial(const nlohmann::json& j, BlendMode defaultBlend) {
  auto m = std::make_shared<Material>(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), defaultBlend);
  nlohmann::json fields = WithColours(j, {"color", "emission"});
  ReadDescribedFields(meta::TypeOf<Material>(), m.get(), fields);
  if (!j.contains("shader") && m->blend != BlendMode::Opaque) m->shader = "Unlit";
  m->Resolve(j.contains("lit"));
  return m;
}

std::vector<ShapePart> ReadParts(const nlohmann::json& list) {
  if (!list.is_array()) throw std::runtime_error("field 'parts': not a list");
  std::vector<ShapePart> parts;
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      ShapePart p;
      ReadDescribedFields(meta::TypeOf<ShapePart>(), &p, WithColours(list[i], {"color"}));
      parts.push_back(std::move(p));
    } catch (const std::exception& e) {
      throw std::runtime_error("parts[" + std::to_string(i) + "]: " + e.what());
    }
  }
  return parts;
}

std::shared_ptr<Mesh> ReadModel(const nlohmann::json& list) {
  try {
    return BuildModel(ReadParts(list));
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(std::string("field 'parts': ") + e.what());
  }
}

}  // namespace

void RegisterRenderComponents() {
  static bool done = false;
  if (done) return;
  done = true;

  Templates::RegisterComponent<MeshRenderer>("MeshRenderer", [](Component& c, const nlohmann::json& j) {
    auto& r = static_cast<MeshRenderer&>(c);
    if (auto p = j.find("parts"); p != j.end()) {
      r.mesh = ReadModel(*p);
    } else {
      std::string shape = fields::String(j, "mesh", "Box");
      r.mesh = MeshBuilders::Shape(shape, fields::Vec3(j, "size", glm::vec3(1.0f)));
      if (!r.mesh) throw std::runtime_error("unknown mesh '" + shape + "'");
    }
    r.castShadows = fields::Bool(j, "castShadows", true);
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
    nlohmann::json material = j;
    material.erase("color");  // the particles' colour, not the material's
    auto m = ReadMaterial(material, BlendMode::Additive);
    m->lit = false;
    p.material = m;
  });
  Templates::RegisterComponent<RenderSettingsComponent>(
      "RenderSettings", [](Component& c, const nlohmann::json& j) {
        auto& s = static_cast<RenderSettingsComponent&>(c);
        ReadDescribedFields(meta::TypeOf<RenderSettingsComponent>(), &s, WithColours(j, kSettingColours));
        s.linearFog = !j.contains("fogDensity") && (j.contains("fogStart") || j.contains("fogEnd"));
      });
  RegisterDescribedComponent<BlobShadow>("BlobShadow");
  // "Model": the builder's "parts" as one mesh, drawn with the builder's material fields.
  Templates::RegisterBuilder("Model", [](GameObject& go, const nlohmann::json& a) {
    auto p = a.find("parts");
    if (p == a.end()) throw std::runtime_error("field 'parts': missing");
    auto* r = go.AddComponent<MeshRenderer>(ReadModel(*p), ReadMaterial(a, BlendMode::Opaque));
    r->castShadows = fields::Bool(a, "castShadows", true);
  });
  MeshBuilders::RegisterBuilders();
  SceneManager::AddUnloadingListener([](Scene&) { RenderSettings::Reset(); });
}

}  // namespace engine
