#pragma once
// A set of sprites found by name. An atlas is either a data asset "<path>.json"
//   { "texture": "Sprites/Atlas/Icons", "sprites": { "coin": [x, y, w, h], ... } }
// (rectangles in pixels from the image's top-left corner, as image editors show them), or a folder
// of PNG files, one sprite per file named after it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

class SpriteAtlas {
 public:
  // Loaded once and cached; an empty atlas (and an error) when the path holds neither form.
  static std::shared_ptr<SpriteAtlas> Load(std::string_view path);

  // Null when the atlas has no sprite of that name.
  std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
  std::vector<std::string> Names() const;
  void Add(std::shared_ptr<const Sprite> sprite);
  std::size_t spriteCount() const { return _sprites.size(); }

 private:
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
};

}  // namespace engine
