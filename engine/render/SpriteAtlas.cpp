/*
 * Builds an atlas from a JSON list of rectangles in one texture or, when there is no such file,
 * from the images of a folder. Both routes end in Add, which keys a sprite by its own name. The
 * cache holds strong pointers, so a loaded atlas and its sprites stay in memory, and later calls
 * with the same path share one object.
 */
#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
  static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto atlas = std::make_shared<SpriteAtlas>();
  std::string p(path);
  auto file = Resources::Locate(p + ".json");
  if (!file.empty()) {
    auto text = Resources::LoadText(p + ".json");
    // Parses without exceptions: malformed or empty text gives a value that is not an object,
    // which ends in the texture error below.
    auto j = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
    auto tex = j.is_object() ? Texture::Load(j.value("texture", std::string())) : nullptr;
    if (!tex) {
      Log::Error("Sprite atlas " + p + ": no readable texture");
    } else if (auto sprites = j.find("sprites"); sprites != j.end() && sprites->is_object()) {
      for (auto& [name, r] : sprites->items()) {
        if (!r.is_array() || r.size() < 4) {
          Log::Error("Sprite atlas " + p + ": sprite '" + name + "' needs [x, y, w, h]");
          continue;
        }
        float x = r[0].get<float>(), y = r[1].get<float>(), w = r[2].get<float>(), h = r[3].get<float>();
        // The file measures y from the top, a sprite from the bottom: in an image 64 high, y = 8
        // and h = 16 become 64 - 8 - 16 = 40.
        atlas->Add(std::make_shared<const Sprite>(name, tex, glm::vec4(x, tex->height() - y - h, w, h)));
      }
    }
  } else {
    auto files = Resources::List(p);
    for (auto& f : files) {
      if (Resources::Locate(f + ".png").empty()) continue;
      if (auto s = Sprite::Load(f)) atlas->Add(s);
    }
    if (files.empty()) Log::Error("Sprite atlas not found: " + p);
  }
  // An empty atlas is cached too, so a path that failed is not searched again.
  cache[p] = atlas;
  return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  for (auto& [n, s] : _sprites) out.push_back(n);
  return out;
}

void SpriteAtlas::Add(std::shared_ptr<const Sprite> sprite) {
  // A second sprite of the same name replaces the first.
  if (sprite) _sprites[sprite->name()] = std::move(sprite);
}

}  // namespace engine
