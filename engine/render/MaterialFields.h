#pragma once
// The material fields a template writes on a renderer (MeshRenderer, ParticleSystem, the "Model"
// builder), described once — the one material description of the game's data:
//   "shader": "Lit" | "Unlit" (Material::Shaders; default Lit for opaque, Unlit for blended),
//   "color": "#rrggbb" or [r, g, b(, a)], "emission", "specular", "gloss",
//   "blend": "Opaque" | "Alpha" | "Additive", "lit" (default: the shader's), "doubleSided", "fog",
//   "castShadows", "renderQueue", "texture": "<png path>", "repeat" (tile the texture),
//   "tiling": [x, y], "offset": [x, y], "floats": {"_Dissolve": 0.5} (the shader's parameters)
// An unknown shader or parameter is reported naming it (the field "shader" or "floats").
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

struct MaterialFields {
  std::optional<std::string> shader;
  Color color{0.8f, 0.8f, 0.8f, 1.0f};
  Color emission{0.0f};
  float specular = 0.0f;
  float gloss = 24.0f;
  std::optional<BlendMode> blend;
  std::optional<bool> lit;
  bool doubleSided = false;
  bool fog = true;
  bool castShadows = true;
  int renderQueue = 0;
  std::shared_ptr<Texture> texture;
  bool repeat = false;
  glm::vec2 tiling{1.0f};
  glm::vec2 offset{0.0f};
  std::map<std::string, float> floats;

  // A new material of these fields; `blend` when the template names none. Throws meta::JsonError
  // naming the field of an unknown shader or parameter.
  std::shared_ptr<Material> Make(BlendMode defaultBlend) const;

  static void Describe(meta::Members<MaterialFields>& m) {
    m.Field("shader", &MaterialFields::shader);
    m.Field("color", &MaterialFields::color);
    m.Field("emission", &MaterialFields::emission);
    m.Field("specular", &MaterialFields::specular);
    m.Field("gloss", &MaterialFields::gloss);
    m.Field("blend", &MaterialFields::blend);
    m.Field("lit", &MaterialFields::lit);
    m.Field("doubleSided", &MaterialFields::doubleSided);
    m.Field("fog", &MaterialFields::fog);
    m.Field("castShadows", &MaterialFields::castShadows);
    m.Field("renderQueue", &MaterialFields::renderQueue);
    m.Field("texture", &MaterialFields::texture);
    m.Field("repeat", &MaterialFields::repeat);
    m.Field("tiling", &MaterialFields::tiling);
    m.Field("offset", &MaterialFields::offset);
    m.Field("floats", &MaterialFields::floats);
  }
};

}  // namespace engine
