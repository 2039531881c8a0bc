#pragma once
// What a pool makes objects from: a template path (engine::Templates) or a factory that builds the
// object in code (a prototype kept by the caller). Either way it carries the template's name, by which
// pooled objects are matched. Cheap to copy; keep one per kind rather than building it for every request.
#include <functional>
#include <memory>
#include <string>

#include "engine/meta/TypeInfo.h"

namespace engine {
class GameObject;
}

namespace core {

class TemplateRef {
 public:
  using Factory = std::function<engine::GameObject*()>;

  TemplateRef() = default;
  // The template at `path`; its name is the one engine::Templates gives its objects.
  TemplateRef(std::string path);  // NOLINT: a path reads naturally as a template
  TemplateRef(const char* path);  // NOLINT
  // Objects built by `factory`, named `name` (the factory's own naming is replaced).
  TemplateRef(std::string name, Factory factory);

  const std::string& name() const { return _name; }
  // The template path; empty for a factory.
  const std::string& path() const { return _path; }
  bool valid() const { return !_name.empty() && (!_path.empty() || _factory); }

  // A new object named name(): active, without parent, in the active scene. Null when the template is
  // missing (the template loader logs it) or the factory gave none.
  engine::GameObject* Create() const;

 private:
  std::string _name;
  std::string _path;
  Factory _factory;
};

// In template fields a TemplateRef is its path ("Enemies/Walker"); a path that names no template is
// reported when the field is read. Written back as the path (a factory's reference as null).
void MetaToJson(engine::meta::Json& out, const TemplateRef& value);
void MetaFromJson(const engine::meta::Json& in, TemplateRef& value);

}  // namespace core
