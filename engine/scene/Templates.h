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

class Templates {
 public:
  using Json = nlohmann::json;
  // Creates a component; `fields` is the template's component object (with "type").
  using ComponentFactory = std::function<std::unique_ptr<Component>()>;
  using FieldReader = std::function<void(Component&, const Json& fields)>;
  // Adds procedural parts (meshes, child objects) to `target`; `args` is the builder object.
  using Builder = std::function<void(GameObject& target, const Json& args)>;

  static void RegisterComponent(const std::string& type, ComponentFactory factory, FieldReader reader = {});
  template <class T>
  static void RegisterComponent(const std::string& type, FieldReader reader = {}) {
    RegisterComponent(
        type,
        [] {
          std::unique_ptr<Component> c(new T());
          c->DeclareFrameHooks(FrameHooksOf<T>());
          return c;
        },
        std::move(reader));
  }
  static bool HasComponent(const std::string& type);
  static void RegisterBuilder(const std::string& name, Builder builder);

  // Instantiates the template at `path` (cached after the first load) as a new object in the
  // active scene, under `parent` when given. Its name is the template's "name" (or the file name),
  // so pools can match it. Returns null (and logs, naming the file) when the template is missing or
  // one of its values has the wrong shape (the half-built object is destroyed without hooks).
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  // The same from an already parsed object description; `origin` names it in error messages.
  static GameObject* InstantiateJson(const Json& description, Transform* parent, std::string_view origin,
                                     Scene* scene = nullptr);
  // Fills `scene` from the scene data asset at `path`. False when the asset is missing.
  static bool LoadSceneData(Scene& scene, std::string_view path);
  // Forgets cached templates (after a release of unreferenced resources).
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
