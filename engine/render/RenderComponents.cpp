/*
 * Connects template data to the render components. The Template classes and ModelArgs list their
 * fields in Describe; once those are filled in, OnFieldsRead or the "Model" builder turns them
 * into meshes and materials. MaterialFields::Make is the shared path for materials, each caller
 * passing its own default blend. Bad values surface as meta::JsonError naming the field at fault.
 * RegisterRenderComponents ties it together and also resets RenderSettings whenever a scene
 * unloads.
 */
#include "engine/render/RenderComponents.h"

#include <stdexcept>

#include "engine/meta/Json.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFields.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

// Colour settings are written as colours in templates.
template <class T>
struct SettingField {
  using type = T;
};
template <>
struct SettingField<glm::vec4> {
  using type = Color;
};

// Applies the template's render-settings fields when its object awakes.
class RenderSettingsComponent : public Component {
 public:
  std::string TypeName() const override { return "RenderSettings"; }
// Each member starts as a copy of the current global setting, so a field the template leaves out
// keeps the value that was in force when the component was constructed.
#define DL_COPY_SETTING(T, name, value) SettingField<T>::type name = RenderSettings::name;
  DL_RENDER_SETTINGS(DL_COPY_SETTING)
#undef DL_COPY_SETTING
  std::optional<float> fogStart, fogEnd;  // a linear range, turned into a density
  static void Describe(meta::Members<RenderSettingsComponent>& m) {
    using C = RenderSettingsComponent;
    m.Field("fog", &C::fog);
    m.Field("fogColor", &C::fogColor);
    m.Field("fogDensity", &C::fogDensity);
    m.Field("fogHeight", &C::fogHeight);
    m.Field("fogHeightFalloff", &C::fogHeightFalloff);
    m.Field("fogMax", &C::fogMax);
    m.Field("fogStart", &C::fogStart);
    m.Field("fogEnd", &C::fogEnd);
    m.Field("ambientLight", &C::ambientLight).Stored("ambient");
    m.Field("groundAmbient", &C::groundAmbient);
    m.Field("sky", &C::sky);
    m.Field("skyTop", &C::skyTop);
    m.Field("skyHorizon", &C::skyHorizon);
    m.Field("horizonGlow", &C::horizonGlow);
    m.Field("horizonGlowStrength", &C::horizonGlowStrength);
    m.Field("horizonGlowDirection", &C::horizonGlowDirection);
    m.Field("moonColor", &C::moonColor);
    m.Field("pointLights", &C::pointLights);
    m.Field("specular", &C::specular);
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
#define DL_APPLY_SETTING(T, name, value) RenderSettings::name = name;
    // Writes back every setting, not just those the template named, so a global changed between
    // construction and Awake returns to its copied value. The fog range comes after this because
    // it replaces fogDensity: with only "fogEnd" 40, the start stays at fogStartDistance and the
    // density becomes 1.5174 / 40, about 0.038.
    DL_RENDER_SETTINGS(DL_APPLY_SETTING)
#undef DL_APPLY_SETTING
    if (fogStart || fogEnd)
      RenderSettings::SetLinearFog(fogStart.value_or(fogStartDistance), fogEnd.value_or(fogEndDistance));
  }
};

// Reports a bad shape list as an error on the "parts" field, so callers deal with one exception
// type for template mistakes.
std::shared_ptr<Mesh> ModelOf(const std::vector<ShapePart>& parts) {
  try {
    return BuildModel(parts);
  } catch (const std::invalid_argument& e) {
    throw meta::JsonError("parts", e.what());
  }
}

// A mesh renderer from a template: a primitive "mesh" ("Box", "Sphere", ...) of "size", or a model
// of "parts" (Shapes.h), and the material fields. A model with a "farDistance" draws its coarse
// version (CoarseParts, parts under kFarSmallest metres left out) beyond that distance, one with a
// "silhouetteDistance" its boxes (SilhouetteParts) beyond that one.
constexpr float kFarSmallest = 0.08f;

// The far levels of a model of `parts` for the distances set (0: none).
void SetFarLevels(MeshRenderer& r, const std::vector<ShapePart>& parts) {
  // Each level is built from the full parts, not from the other level, and a distance of 0 skips
  // the cost of building its mesh.
  if (r.farDistance > 0) r.farMesh = ModelOf(CoarseParts(parts, kFarSmallest));
  if (r.silhouetteDistance > 0) r.silhouetteMesh = ModelOf(SilhouetteParts(parts, kFarSmallest));
}

class TemplateMeshRenderer final : public MeshRenderer {
 public:
  std::string shape = "Box";
  glm::vec3 size{1.0f};
  std::vector<ShapePart> parts;
  MaterialFields look;
  static void Describe(meta::Members<TemplateMeshRenderer>& m) {
    m.Field("mesh", &TemplateMeshRenderer::shape);
    m.Field("size", &TemplateMeshRenderer::size);
    m.Field("parts", &TemplateMeshRenderer::parts);
    // A pointer to an inherited member has the base class as its type; the cast makes it a member
    // of the class being described.
    m.Field("farDistance", static_cast<float TemplateMeshRenderer::*>(&MeshRenderer::farDistance));
    m.Field("silhouetteDistance",
            static_cast<float TemplateMeshRenderer::*>(&MeshRenderer::silhouetteDistance));
    // MaterialFields has a castShadows of its own, so the renderer's flag is described under a
    // different name while templates still write "castShadows".
    m.Field("rendererCastsShadows", static_cast<bool TemplateMeshRenderer::*>(&MeshRenderer::castShadows))
        .Stored("castShadows");
    m.Inline(&TemplateMeshRenderer::look);
  }
  void OnFieldsRead() {
    // Parts win over "mesh" and "size", which are then ignored. Far levels exist for parts only; a
    // primitive shape gets none.
    if (!parts.empty()) {
      mesh = ModelOf(parts);
      SetFarLevels(*this, parts);
    } else {
      mesh = MeshBuilders::Shape(shape, size);
      if (!mesh) throw meta::JsonError("mesh", "unknown mesh \"" + shape + "\"");
    }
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
    // Set after Make, so both override what the look asked for: the tint is left to startColor and
    // endColor, and a template cannot make particles lit.
    m->color = Color::White();
    m->lit = false;
    material = m;
  }
};

// The "Model" builder's arguments: parts drawn as one mesh with one material (coarser beyond
// "farDistance", boxes beyond "silhouetteDistance", as for a mesh renderer).
struct ModelArgs {
  std::vector<ShapePart> parts;
  float farDistance = 0;
  float silhouetteDistance = 0;
  MaterialFields look;
  static void Describe(meta::Members<ModelArgs>& m) {
    m.Field("parts", &ModelArgs::parts);
    m.Field("farDistance", &ModelArgs::farDistance);
    m.Field("silhouetteDistance", &ModelArgs::silhouetteDistance);
    m.Inline(&ModelArgs::look);
  }
};

}  // namespace

std::shared_ptr<Material> MaterialFields::Make(BlendMode defaultBlend) const {
  auto m = std::make_shared<Material>();
  // Settled first because the default shader and shadow casting below both depend on it: an
  // additive material gets "Unlit" and casts no shadow, whatever castShadows says.
  m->blend = blend.value_or(defaultBlend);
  m->shader = shader.value_or(m->blend == BlendMode::Opaque ? "Lit" : "Unlit");
  const ShaderInfo* info = Material::FindShader(m->shader);
  m->color = color;
  m->emission = emission;
  m->specular = specular;
  m->gloss = std::clamp(gloss, 1.0f, 256.0f);
  // An explicit "lit" wins, then the shader's own default. An unknown shader has no info and falls
  // back to true, until Validate has its say.
  m->lit = lit.value_or(info ? info->lit : true);
  m->doubleSided = doubleSided;
  m->fog = fog;
  m->castShadows = castShadows && m->blend == BlendMode::Opaque;
  m->renderQueue = renderQueue;
  m->texture = texture;
  // This changes the texture object itself, so other holders of the same pointer see it too. A
  // false "repeat" leaves the texture as it was.
  if (texture && repeat) texture->repeat = true;
  m->textureScale = tiling;
  m->textureOffset = offset;
  for (const auto& [k, v] : floats) m->SetFloat(k, v);
  try {
    m->Validate();
  } catch (const std::invalid_argument& e) {
    // With a known shader the floats are blamed; without one, the shader name is.
    throw meta::JsonError(info ? "floats" : "shader", e.what());
  }
  return m;
}

void RegisterRenderComponents() {
  // Later calls return at once; otherwise the components would be registered again and a second
  // unload listener added.
  static bool done = false;
  if (done) return;
  done = true;

  RegisterDescribedComponent<TemplateMeshRenderer>("MeshRenderer");
  RegisterDescribedComponent<Camera>("Camera");
  RegisterDescribedComponent<Light>("Light");
  RegisterDescribedComponent<TemplateParticleSystem>("ParticleSystem");
  RegisterDescribedComponent<RenderSettingsComponent>("RenderSettings");
  RegisterDescribedComponent<BlobShadow>("BlobShadow");
  RegisterDescribedBuilder<ModelArgs>("Model", [](GameObject& go, const ModelArgs& a) {
    auto* r = go.AddComponent<MeshRenderer>(ModelOf(a.parts), a.look.Make(BlendMode::Opaque));
    // The distances must be set before SetFarLevels, which reads them from the renderer to decide
    // which meshes to build.
    r->farDistance = a.farDistance;
    r->silhouetteDistance = a.silhouetteDistance;
    SetFarLevels(*r, a.parts);
  });
  MeshBuilders::RegisterBuilders();
  // The next scene therefore starts from the defaults, and those are what a
  // RenderSettingsComponent built after the reset copies.
  SceneManager::AddUnloadingListener([](Scene&) { RenderSettings::Reset(); });
}

}  // namespace engine
