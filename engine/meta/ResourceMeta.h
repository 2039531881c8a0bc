#pragma once
// JSON hooks of resource handles loaded by path (sounds, sprites, textures, animator controllers):
// a template field names the resource's path; null leaves the field empty. Include from the .cpp
// that defines a resource's MetaFromJson / MetaToJson (it needs the JSON library's full header there).
#include <stdexcept>
#include <string>

#include "engine/meta/TypeInfo.h"

namespace engine::meta {

// Sets `value` from the path in `in` through `load` (path -> handle, null when missing); throws
// naming `what` and the path when `in` is no text or nothing is found.
template <class Handle, class Load>
void LoadByPath(const Json& in, Handle& value, const char* what, Load load) {
  if (in.is_null()) {
    value = nullptr;
    return;
  }
  if (!in.is_string())
    throw std::invalid_argument(std::string("expected the path of a ") + what + ", found " + in.type_name());
  const auto& path = in.template get_ref<const std::string&>();
  value = load(path);
  if (!value) throw std::invalid_argument(std::string("no ") + what + " \"" + path + "\"");
}

// Writes the resource's name (its path where it was loaded by path), or null.
template <class Handle>
void WriteResourceName(Json& out, const Handle& value, const std::string* name) {
  if (value && name)
    out = *name;
  else
    out = nullptr;
}

}  // namespace engine::meta
