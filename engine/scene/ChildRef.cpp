/*
 * Resolves a stored child path to a Transform and converts it to and from a plain JSON string; an
 * empty path means no target, while an unmatched one throws.
 */
#include "engine/scene/ChildRef.h"

#include <nlohmann/json.hpp>

namespace engine {

Transform* ChildPath::Locate(Transform& from) const {
  if (path.empty()) return nullptr;
  if (path == ".") return &from;
  Transform* t = from.Find(path);
  if (!t) throw std::runtime_error("no child \"" + path + "\"");
  return t;
}

void MetaToJson(meta::Json& out, const ChildPath& value) { out = value.path; }

void MetaFromJson(const meta::Json& in, ChildPath& value) {
  if (!in.is_string())
    throw std::invalid_argument(std::string("expected a child path, found ") + in.type_name());
  value.path = in.get<std::string>();
}

}  // namespace engine
