#pragma once
// engine::Sprite: a rectangle of a texture shown by interface images (and the reactive SpriteJet).
// Immutable once made; shared through std::shared_ptr<const Sprite>.
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/meta/TypeInfo.h"

namespace engine {

class Texture;

class Sprite {
 public:
  // `rect` is (x, y, width, height) in texture pixels from the bottom-left; `border` the 9-slice
  // insets (left, bottom, right, top) in pixels.
  Sprite(std::string name, std::shared_ptr<Texture> texture, glm::vec4 rect,
         glm::vec4 border = glm::vec4(0.0f));

  // The whole PNG at the resource path as one sprite (cached with the texture); null when missing.
  static std::shared_ptr<const Sprite> Load(std::string_view path);
  // A sprite covering the whole of `texture`.
  static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});

  const std::string& name() const { return _name; }
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  glm::vec4 rect() const { return _rect; }
  glm::vec4 border() const { return _border; }
  glm::vec2 size() const { return {_rect.z, _rect.w}; }
  // Texture coordinates of the rectangle: (u0, v0, u1, v1).
  glm::vec4 uv() const;

 private:
  std::string _name;
  std::shared_ptr<Texture> _texture;
  glm::vec4 _rect;
  glm::vec4 _border;
};

// In template fields a sprite is the path of its PNG ("UI/Heart"), or {"atlas": "<atlas path>",
// "name": "<sprite>"} for a sprite of an atlas.
void MetaToJson(meta::Json& out, const std::shared_ptr<const Sprite>& value);
void MetaFromJson(const meta::Json& in, std::shared_ptr<const Sprite>& value);

}  // namespace engine
