#pragma once
// How a surface is drawn: a shader, a blend mode, a colour, an optional texture, highlights and
// named float parameters. Shared by renderers through std::shared_ptr; MeshRenderer::material()
// gives a renderer its own copy on first use.
//
// Templates describe a material with these fields (all optional), read through the member
// descriptions (MaterialFields.h): "shader" ("Lit": lit by the sun and the lamps; "Unlit": colour x texture
// only), "color", "emission" (added after lighting), "specular" (highlight strength: a wet road 0.8, a car
// 0.5, skin 0), "gloss" (highlight tightness, 4..128), "blend" ("Opaque", "Alpha", "Additive"),
// "doubleSided", "fog", "castShadows", "renderQueue" (lower draws first within its blend group),
// "texture" (a path), "tiling", "offset", "repeat" and "floats" {name: value} with the shader's own
// parameters: "_Dissolve" 0..1 burns the surface away with an "_DissolveEdge"-wide glowing edge of
// the emission colour. An unknown shader or parameter is an error naming it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/meta/EnumNames.h"

namespace engine {

class Texture;

enum class BlendMode { Opaque, Alpha, Additive };
DL_ENUM_NAMES(BlendMode, Opaque, Alpha, Additive)

// A shader materials may name, with the float parameters it reads.
struct ShaderInfo {
  std::string name;
  bool lit;
  std::vector<std::string> parameters;
};

class Material {
 public:
  Material() = default;
  explicit Material(glm::vec4 color, BlendMode blend = BlendMode::Opaque) : color(color), blend(blend) {}

  std::string name;
  std::string shader = "Lit";
  glm::vec4 color{1.0f};
  glm::vec4 emission{0.0f};  // added after lighting (rgb), also the dissolve edge colour
  float specular = 0.0f;
  float gloss = 24.0f;
  std::shared_ptr<Texture> texture;
  glm::vec2 textureScale{1.0f};   // tiling
  glm::vec2 textureOffset{0.0f};  // texture scrollers move this
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;  // follows the shader; false: colour x texture only (fog still applies)
  bool doubleSided = false;
  bool fog = true;
  bool castShadows = true;  // opaque surfaces only
  int renderQueue = 0;      // within the same blend group, lower draws first

  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  void SetFloat(const std::string& name, float value);
  bool HasFloat(std::string_view name) const;
  const std::map<std::string, float, std::less<>>& floats() const { return _floats; }

  // A copy (renderers' own materials start as one of the shared material).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  // A shared material of that colour and blend mode (common flat-colour looks). Kept only while
  // something uses it, so colours picked at random do not pile up.
  static std::shared_ptr<Material> Flat(glm::vec4 color, BlendMode blend = BlendMode::Opaque);
  static const std::shared_ptr<Material>& Default();
  // How many flat materials are alive (tests of the cache).
  static size_t FlatCount();

  // The shaders materials may name.
  static const std::vector<ShaderInfo>& Shaders();
  static const ShaderInfo* FindShader(std::string_view name);

  // Checks the shader and the float parameters against the shader's list; throws
  // std::invalid_argument naming an unknown one.
  void Validate() const;

 private:
  std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
