/*
 * Makes objects from a template path or a factory and converts references to and from JSON as
 * paths. Create overwrites the object's name with the stored one, so that the object matches later
 * requests for the same reference.
 */
#include "core/pool/TemplateRef.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace core {

TemplateRef::TemplateRef(std::string path) : _path(std::move(path)) {
  // An empty path leaves the name empty too, so valid() returns false.
  if (!_path.empty()) _name = engine::Templates::NameOf(_path);
}

TemplateRef::TemplateRef(const char* path) : TemplateRef(std::string(path ? path : "")) {}

TemplateRef::TemplateRef(std::string name, Factory factory)
    : _name(std::move(name)), _factory(std::move(factory)) {}

engine::GameObject* TemplateRef::Create() const {
  engine::GameObject* go = nullptr;
  if (_factory)
    go = _factory();
  else if (!_path.empty())
    go = engine::Templates::Instantiate(_path);
  if (go) go->SetName(_name);
  return go;
}

void MetaToJson(engine::meta::Json& out, const TemplateRef& value) {
  if (value.path().empty())
    out = nullptr;
  else
    out = value.path();
}

void MetaFromJson(const engine::meta::Json& in, TemplateRef& value) {
  if (!in.is_string())
    throw std::invalid_argument(std::string("expected a template path, found ") + in.type_name());
  std::string path = in.get<std::string>();
  // An empty string passes the check and gives a reference that is not valid(); an unknown path
  // throws instead.
  if (!path.empty() && !engine::Templates::Exists(path))
    throw std::invalid_argument("no template \"" + path + "\"");
  value = TemplateRef(std::move(path));
}

}  // namespace core
