/*
 * Makes sprites from whole textures and turns their pixel rectangles into texture coordinates.
 * Load gets the image from Texture::Load, names the sprite after the last path segment and passes
 * both to FromTexture.
 */
#include "engine/render/Sprite.h"

#include <map>

#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, glm::vec4 rect, glm::vec4 border)
    : _name(std::move(name)), _texture(std::move(texture)), _rect(rect), _border(border) {}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
  static std::map<std::string, std::weak_ptr<const Sprite>, std::less<>> cache;
  // The entries are weak, so a sprite dies with its last user; an expired one fails to lock, and
  // the sprite is made again and its entry overwritten.
  if (auto it = cache.find(path); it != cache.end())
    if (auto s = it->second.lock()) return s;
  auto tex = Texture::Load(path);
  if (!tex) return nullptr;
  std::string name(path);
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  auto s = FromTexture(tex, name);
  cache[std::string(path)] = s;
  return s;
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  if (!texture) return nullptr;
  glm::vec4 rect(0, 0, texture->width(), texture->height());
  return std::make_shared<const Sprite>(std::move(name), std::move(texture), rect);
}

glm::vec4 Sprite::uv() const {
  if (!_texture || _texture->width() == 0 || _texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
  // z and w are extents, not corners: (16, 0, 16, 32) in a 64 x 64 texture gives (0.25, 0, 0.5,
  // 0.5).
  return {_rect.x / w, _rect.y / h, (_rect.x + _rect.z) / w, (_rect.y + _rect.w) / h};
}

}  // namespace engine
