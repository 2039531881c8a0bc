#pragma once
// Templates (prefabs) and scene data: JSON object trees with components and their fields, loaded by
// path through Resources ("Templates are data"). Component types and procedural builders are
// registered by name at start-up.
//
// A template (assets/Resources/<path>.json):
//   { "name": "Barrel", "active": true, "layer": "Field", "static": false, "tag": "",
//     "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z] or s,
//     "builder": "Box" or {"name": "Box", ...arguments},
//     "components": [ {"type": "Rotator", "Rotation": [0, 90, 0]}, ... ],
//     "children": [ <object>, {"template": "Other/Path", "position": [...], ...overrides} ] }
// An object with "template" is a variant of that template: the template is built first, then the
// variant's own keys apply on top. A component entry of the variant overrides the fields it names on
// the template's component of the same type (the n-th entry of a type the n-th such component) and
// leaves the others as the template set them; entries beyond the template's count add components.
// A child entry of the variant that names one of the template's children (and has no "template" of
// its own) overrides that child the same way, keys, components and children alike; other child
// entries add children.
// Every key is checked: an unknown key or a value of the wrong type is reported once (per load of the
// file) naming the file, the component and the field; the rest of the object is still built.
// A scene (assets/Resources/Scenes/<Name>.json): { "clearColor": [r,g,b,a], "objects": [ <object>... ] }
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Scene;
class Transform;

namespace meta {
struct TypeInfo;
}

class Templates {
 public:
  using Json = nlohmann::json;
  // Creates a component of a registered type.
  using ComponentFactory = std::function<std::unique_ptr<Component>()>;
  // The component as its described type (the object `fields` describes).
  using FieldsOf = void* (*)(Component&);
  // Builds what depends on several fields, after they were read (DescribedFields.h).
  using AfterRead = std::function<void(Component&)>;
  // Adds procedural parts (meshes, child objects) to `target`; `args` is the builder object.
  using Builder = std::function<void(GameObject& target, const Json& args)>;

  // Registers a component type for templates; `fields` lists the fields its template object may hold
  // (null: none). Components with fields register through RegisterDescribedComponent (DescribedFields.h).
  static void RegisterComponent(const std::string& type, ComponentFactory factory,
                                FieldsOf fieldsOf = nullptr, const meta::TypeInfo* fields = nullptr,
                                AfterRead after = {});
  // A component type without template fields.
  template <class T>
  static void RegisterComponent(const std::string& type) {
    RegisterComponent(type, MakeFactory<T>());
  }
  // A factory of T that declares T's frame hooks (GameObject::AddComponent does the same).
  template <class T>
  static ComponentFactory MakeFactory() {
    return [] {
      std::unique_ptr<Component> c(new T());
      c->DeclareFrameHooks(FrameHooksOf<T>());
      return c;
    };
  }
  static bool HasComponent(const std::string& type);
  static void RegisterBuilder(const std::string& name, Builder builder);

  // Instantiates the template at `path` (cached after the first load) as a new object in the
  // active scene, under `parent` when given. Its name is the template's "name" (or the file name),
  // so pools can match it. Returns null (and logs, naming the file) when the template is missing.
  // Bad values are reported (Templates' header comment) and left at their defaults; should building
  // fail outright, the half-built object is destroyed without hooks and null returned.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  // The same from an already parsed object description; `origin` names it in error messages.
  static GameObject* InstantiateJson(const Json& description, Transform* parent, std::string_view origin,
                                     Scene* scene = nullptr);
  // Fills `scene` from the scene data asset at `path`, its objects under `parent` when given (an
  // inactive holder builds them without running their hooks, as the data check does). False when the
  // asset is missing.
  static bool LoadSceneData(Scene& scene, std::string_view path, Transform* parent = nullptr);
  // Forgets cached templates (after a release of unreferenced resources) and the errors reported
  // from them, so a file loaded again reports its errors again.
  static void ClearCache();
  static bool Exists(std::string_view path);

  // Registers an in-memory template under `path` (tests, templates built in code). It wins over a file
  // of the same path and survives ClearCache.
  static void RegisterTemplate(std::string path, const Json& description);
  // The name an object made from the template at `path` gets: its "name" (or that of the template it
  // nests at its root), else the file name. The file name when the template is missing.
  static std::string NameOf(std::string_view path);
};

}  // namespace engine
