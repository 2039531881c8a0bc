#include "core/pool/TemplateRef.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace core {

TemplateRef::TemplateRef(std::string path) : _path(std::move(path)) {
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

}  // namespace core
