// Template-field hooks of the render resources loaded by path (Sprite.h, Texture.h).
#include <nlohmann/json.hpp>

#include "engine/meta/ResourceMeta.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

// A null value passes a null name pointer, so the name is not read through an empty pointer.
void MetaToJson(meta::Json& out, const std::shared_ptr<const Sprite>& value) {
  meta::WriteResourceName(out, value, value ? &value->name() : nullptr);
}

// Accepts an object naming a sprite of an atlas, or hands anything else to LoadByPath with
// Sprite::Load as the loader.
void MetaFromJson(const meta::Json& in, std::shared_ptr<const Sprite>& value) {
  if (in.is_object()) {
    auto atlas = in.find("atlas");
    auto name = in.find("name");
    // Exactly these two keys, both strings: a misspelt or third key makes the size or a lookup
    // fail and is reported instead of ignored.
    if (in.size() != 2 || atlas == in.end() || name == in.end() || !atlas->is_string() || !name->is_string())
      throw std::invalid_argument("a sprite of an atlas is {\"atlas\": \"<path>\", \"name\": \"<sprite>\"}");
    auto sheet = SpriteAtlas::Load(atlas->get<std::string>());
    if (!sheet) throw std::invalid_argument("no sprite atlas \"" + atlas->get<std::string>() + "\"");
    // Assigned before the check, so when the atlas lacks the sprite, `value` has already lost its
    // old sprite as the exception leaves.
    value = sheet->GetSprite(name->get<std::string>());
    if (!value)
      throw std::invalid_argument("atlas \"" + atlas->get<std::string>() + "\" has no sprite \"" +
                                  name->get<std::string>() + "\"");
    return;
  }
  meta::LoadByPath(in, value, "sprite", [](const std::string& path) { return Sprite::Load(path); });
}

void MetaToJson(meta::Json& out, const std::shared_ptr<Texture>& value) {
  meta::WriteResourceName(out, value, value ? &value->name : nullptr);
}

void MetaFromJson(const meta::Json& in, std::shared_ptr<Texture>& value) {
  meta::LoadByPath(in, value, "texture", [](const std::string& path) { return Texture::Load(path); });
}

}  // namespace engine
