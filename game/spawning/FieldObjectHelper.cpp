#include "game/spawning/FieldObjectHelper.h"

#include <map>
#include <stdexcept>

#include "engine/meta/EnumNames.h"
#include "engine/scene/Templates.h"

namespace game {

std::string FieldObjectHelper::PathOf(EFieldObject kind) {
  return "FieldObjects/" + engine::meta::EnumName(kind);
}

const core::TemplateRef& FieldObjectHelper::Template(EFieldObject kind) {
  static std::map<EFieldObject, core::TemplateRef> cache;
  auto it = cache.find(kind);
  if (it != cache.end()) return it->second;
  std::string path = PathOf(kind);
  if (!engine::Templates::Exists(path)) throw std::runtime_error("No field object template " + path);
  return cache.emplace(kind, core::TemplateRef(path)).first->second;
}

}  // namespace game
