/*
 * Template resolves a kind to its path once and remembers the outcome, including a failed lookup,
 * so a missing template is neither searched for nor logged again.
 */
#include "game/spawning/FieldObjectHelper.h"

#include <map>
#include <optional>

#include "engine/base/Log.h"
#include "engine/meta/EnumNames.h"
#include "engine/scene/Templates.h"

namespace game {

std::string FieldObjectHelper::PathOf(EFieldObject kind) {
  return "FieldObjects/" + engine::meta::EnumName(kind);
}

const core::TemplateRef* FieldObjectHelper::Template(EFieldObject kind) {
  static std::map<EFieldObject, std::optional<core::TemplateRef>> cache;
  auto it = cache.find(kind);
  if (it == cache.end()) {
    const std::string path = PathOf(kind);
    std::optional<core::TemplateRef> templ;
    if (engine::Templates::Exists(path))
      templ = core::TemplateRef(path);
    else
      engine::Log::Error("No field object template " + path + "; that kind is not spawned");
    it = cache.emplace(kind, std::move(templ)).first;
  }
  // Points into the map's own node; nodes stay put when others are added and none is erased, so
  // callers may keep the pointer.
  return it->second ? &*it->second : nullptr;
}

}  // namespace game
