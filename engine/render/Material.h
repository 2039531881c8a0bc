#pragma once
// How a surface is drawn: a shading mode (lit, unlit, alpha-blended, additive), a colour, an
// optional texture and named float parameters ("_Dissolve" 0..1 burns the surface away with an
// "_DissolveEdge"-wide glowing edge of `emission` colour). Shared by renderers through
// std::shared_ptr; MeshRenderer::material() gives a renderer its own copy on first use.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/meta/EnumNames.h"

namespace engine {

class Texture;

enum class BlendMode { Opaque, Alpha, Additive };
DL_ENUM_NAMES(BlendMode, Opaque, Alpha, Additive)

class Material {
 public:
  Material() = default;
  explicit Material(glm::vec4 color, BlendMode blend = BlendMode::Opaque) : color(color), blend(blend) {}

  std::string name;
  glm::vec4 color{1.0f};
  glm::vec4 emission{0.0f};  // added after lighting (rgb), also the dissolve edge colour
  std::shared_ptr<Texture> texture;
  glm::vec2 textureScale{1.0f};   // tiling
  glm::vec2 textureOffset{0.0f};  // texture scrollers move this
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;  // false: colour x texture only (fog still applies)
  bool doubleSided = false;
  bool fog = true;
  int renderQueue = 0;  // within the same blend group, lower draws first

  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  void SetFloat(const std::string& name, float value);
  bool HasFloat(std::string_view name) const;
  const std::map<std::string, float, std::less<>>& floats() const { return _floats; }

  // A copy (renderers' own materials start as one of the shared material).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  // A cached shared material of that colour and blend mode (common flat-colour looks).
  static std::shared_ptr<Material> Flat(glm::vec4 color, BlendMode blend = BlendMode::Opaque);
  static const std::shared_ptr<Material>& Default();

 private:
  std::map<std::string, float, std::less<>> _floats;
};

}  // namespace engine
