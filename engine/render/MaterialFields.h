#pragma once
// The material fields a template writes on a renderer (MeshRenderer, ParticleSystem), described once:
//   "color": "#rrggbb" or [r, g, b(, a)], "emission", "blend": "Opaque" | "Alpha" | "Additive",
//   "lit" (default: opaque materials are lit), "doubleSided", "fog", "texture": "<png path>",
//   "repeat" (tile the texture), "tiling": [x, y], "offset": [x, y], "floats": {"_Dissolve": 0.5}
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
  Color color{0.8f, 0.8f, 0.8f, 1.0f};
  Color emission{0.0f};
  std::optional<BlendMode> blend;
  std::optional<bool> lit;
  bool doubleSided = false;
  bool fog = true;
  std::shared_ptr<Texture> texture;
  bool repeat = false;
  glm::vec2 tiling{1.0f};
  glm::vec2 offset{0.0f};
  std::map<std::string, float> floats;

  // A new material of these fields; `blend` when the template names none.
  std::shared_ptr<Material> Make(BlendMode defaultBlend) const;

  static void Describe(meta::Members<MaterialFields>& m) {
    m.Field("color", &MaterialFields::color);
    m.Field("emission", &MaterialFields::emission);
    m.Field("blend", &MaterialFields::blend);
    m.Field("lit", &MaterialFields::lit);
    m.Field("doubleSided", &MaterialFields::doubleSided);
    m.Field("fog", &MaterialFields::fog);
    m.Field("texture", &MaterialFields::texture);
    m.Field("repeat", &MaterialFields::repeat);
    m.Field("tiling", &MaterialFields::tiling);
    m.Field("offset", &MaterialFields::offset);
    m.Field("floats", &MaterialFields::floats);
  }
};

}  // namespace engine
