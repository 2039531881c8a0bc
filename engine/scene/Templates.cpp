#include "engine/scene/Templates.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct ComponentType {
  Templates::ComponentFactory factory;
  Templates::FieldReader reader;
};

struct Registry {
  std::map<std::string, ComponentType, std::less<>> components;
  std::map<std::string, Templates::Builder, std::less<>> builders;
  std::map<std::string, std::shared_ptr<nlohmann::json>, std::less<>> cache;
  std::map<std::string, std::shared_ptr<nlohmann::json>, std::less<>> registered;  // kept by ClearCache
};
Registry& Reg() {
  static Registry r;
  return r;
}

std::shared_ptr<nlohmann::json> LoadJson(std::string_view path) {
  auto& r = Reg();
  if (auto it = r.registered.find(path); it != r.registered.end()) return it->second;
  if (auto it = r.cache.find(path); it != r.cache.end()) return it->second;
  auto text = Resources::LoadText(path);
  if (!text) return nullptr;
  auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false, true));
  if (json->is_discarded()) {
    Log::Error("Template " + std::string(path) + ": not valid JSON");
    return nullptr;
  }
  r.cache.emplace(std::string(path), json);
  return json;
}

glm::vec3 ReadVec3(const nlohmann::json& j, glm::vec3 def) {
  if (j.is_number()) {
    float s = j.get<float>();
    return {s, s, s};
  }
  if (!j.is_array() || j.size() != 3) return def;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

void Build(GameObject& go, const nlohmann::json& d, std::string_view origin);

void ApplyObjectFields(GameObject& go, const nlohmann::json& d, std::string_view origin) {
  if (auto it = d.find("name"); it != d.end() && it->is_string()) go.SetName(it->get<std::string>());
  if (auto it = d.find("layer"); it != d.end()) {
    if (it->is_number_integer())
      go.layer = it->get<int>();
    else if (it->is_string()) {
      int l = Layers::NameToLayer(it->get<std::string>());
      if (l < 0)
        Log::Error(std::string(origin) + ": unknown layer '" + it->get<std::string>() + "'");
      else
        go.layer = l;
    }
  }
  if (auto it = d.find("static"); it != d.end() && it->is_boolean()) go.isStatic = it->get<bool>();
  if (auto it = d.find("tag"); it != d.end() && it->is_string()) go.tag = it->get<std::string>();
  auto& t = go.transform();
  if (auto it = d.find("position"); it != d.end()) t.SetLocalPosition(ReadVec3(*it, t.localPosition()));
  if (auto it = d.find("rotation"); it != d.end()) t.SetLocalEulerAngles(ReadVec3(*it, glm::vec3(0.0f)));
  if (auto it = d.find("scale"); it != d.end()) t.SetLocalScale(ReadVec3(*it, t.localScale()));
}

void Build(GameObject& go, const nlohmann::json& d, std::string_view origin) {
  auto& r = Reg();
  // A nested template first, then this description's overrides on top.
  if (auto it = d.find("template"); it != d.end() && it->is_string()) {
    auto path = it->get<std::string>();
    auto nested = LoadJson(path);
    if (!nested)
      Log::Error(std::string(origin) + ": template not found: " + path);
    else
      Build(go, *nested, path);
  }
  ApplyObjectFields(go, d, origin);
  if (auto it = d.find("builder"); it != d.end()) {
    std::string name = it->is_string() ? it->get<std::string>() : it->value("name", std::string());
    auto b = r.builders.find(name);
    if (b == r.builders.end())
      Log::Error(std::string(origin) + ": unknown builder '" + name + "'");
    else {
      try {
        b->second(go, it->is_object() ? *it : nlohmann::json::object());
      } catch (const std::exception& e) {
        Log::Error(std::string(origin) + ": builder '" + name + "' failed: " + e.what());
      }
    }
  }
  if (auto it = d.find("components"); it != d.end() && it->is_array()) {
    for (auto& c : *it) {
      std::string type = c.value("type", std::string());
      auto ct = r.components.find(type);
      if (ct == r.components.end()) {
        Log::Error(std::string(origin) + ": unknown component type '" + type + "'");
        continue;
      }
      auto comp = ct->second.factory();
      if (ct->second.reader) {
        try {
          ct->second.reader(*comp, c);
        } catch (const std::exception& e) {
          Log::Error(std::string(origin) + ": component '" + type + "': " + e.what());
        }
      }
      if (auto en = c.find("enabled"); en != c.end() && en->is_boolean() && !en->get<bool>())
        comp->SetEnabled(false);
      go.AddComponent(std::move(comp));
    }
  }
  if (auto it = d.find("children"); it != d.end() && it->is_array()) {
    for (auto& c : *it) {
      GameObject* child = GameObject::Create("GameObject", go.scene());
      child->transform().SetParent(&go.transform(), false);
      Build(*child, c, origin);
    }
  }
  if (auto it = d.find("active"); it != d.end() && it->is_boolean()) go.SetActive(it->get<bool>());
}

}  // namespace

void Templates::RegisterComponent(const std::string& type, ComponentFactory factory, FieldReader reader) {
  Reg().components[type] = ComponentType{std::move(factory), std::move(reader)};
}
bool Templates::HasComponent(const std::string& type) { return Reg().components.count(type) > 0; }
void Templates::RegisterBuilder(const std::string& name, Builder builder) {
  Reg().builders[name] = std::move(builder);
}

GameObject* Templates::InstantiateJson(const Json& d, Transform* parent, std::string_view origin,
                                       Scene* scene) {
  if (!d.is_object()) {
    Log::Error(std::string(origin) + ": a template must be a JSON object");
    return nullptr;
  }
  auto stem = std::string(origin);
  if (auto slash = stem.rfind('/'); slash != std::string::npos) stem = stem.substr(slash + 1);
  GameObject* go =
      GameObject::Create(stem, scene ? scene : (parent ? parent->gameObject().scene() : nullptr));
  go->BeginConstruction();  // no hooks until the whole tree and its fields are in place
  if (parent) go->transform().SetParent(parent, false);
  try {
    Build(*go, d, origin);
  } catch (const std::exception& e) {
    // A value of the wrong shape: reported with the file, and the half-built tree goes without hooks.
    Log::Error(std::string(origin) + ": " + e.what());
    Destroy(go);
    return nullptr;
  }
  go->FinishConstruction();
  return go;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  auto json = LoadJson(path);
  if (!json) {
    Log::Error("Template not found: " + std::string(path));
    return nullptr;
  }
  return InstantiateJson(*json, parent, path);
}

bool Templates::LoadSceneData(Scene& scene, std::string_view path) {
  auto json = LoadJson(path);
  if (!json) return false;
  if (auto it = json->find("clearColor"); it != json->end() && it->is_array() && it->size() >= 3) {
    scene.clearColor = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                        it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
  }
  if (auto it = json->find("objects"); it != json->end() && it->is_array())
    for (auto& o : *it) InstantiateJson(o, nullptr, path, &scene);
  Reg().cache.erase(std::string(path));  // scenes are built once per load; do not keep them
  return true;
}

void Templates::ClearCache() { Reg().cache.clear(); }
bool Templates::Exists(std::string_view path) {
  return Reg().registered.count(path) || Reg().cache.count(path) || Resources::Exists(path);
}

void Templates::RegisterTemplate(std::string path, const Json& description) {
  Reg().registered[std::move(path)] = std::make_shared<nlohmann::json>(description);
}

std::string Templates::NameOf(std::string_view path) {
  std::string name(path);
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  // The same precedence as Build: the root's own "name" over that of a nested template.
  std::string current(path);
  for (int depth = 0; depth < 16; ++depth) {
    auto json = LoadJson(current);
    if (!json || !json->is_object()) break;
    if (auto it = json->find("name"); it != json->end() && it->is_string()) return it->get<std::string>();
    auto nested = json->find("template");
    if (nested == json->end() || !nested->is_string()) break;
    current = nested->get<std::string>();
  }
  return name;
}

}  // namespace engine
