/*
 * Builds object trees from JSON descriptions, using component types and builders registered by
 * name. InstantiateJson makes the root, and Build fills it recursively: first a nested template,
 * then the description's own values on top, then the children. Components made on the way are
 * collected in a BuildState, so that references can be resolved once the whole tree exists. Most
 * data errors are reported and skipped while the rest is still built, but an exception that
 * reaches InstantiateJson drops the tree. Types, builders, parsed files and the messages already
 * logged live in one shared registry.
 */
#include "engine/scene/Templates.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/Json.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// `fields` may be null for a type without described fields; its entries then accept just the
// common component keys. When it is set, `fieldsOf` is called without a check and must be set as
// well.
struct ComponentType {
  Templates::ComponentFactory factory;
  Templates::FieldsOf fieldsOf = nullptr;
  const meta::TypeInfo* fields = nullptr;
  Templates::AfterRead after;
};

// The transparent comparison allows lookups by string_view without building a string. Map nodes do
// not move, so the ComponentType pointers kept in Made stay valid while further types are
// registered.
struct Registry {
  std::map<std::string, ComponentType, std::less<>> components;
  std::map<std::string, Templates::Builder, std::less<>> builders;
  std::map<std::string, std::shared_ptr<nlohmann::json>, std::less<>> cache;
  std::map<std::string, std::shared_ptr<nlohmann::json>, std::less<>> registered;  // kept by ClearCache
  std::set<std::string, std::less<>> reported;                                     // data errors logged
};
Registry& Reg() {
  static Registry r;
  return r;
}

// Bad design data is logged once per load of its file.
void Report(std::string_view origin, const std::string& what) {
  // The origin is part of the key: a mistake in one file is logged once however many objects are
  // made from it, while the same mistake in a second file is logged again.
  std::string text = std::string(origin) + ": " + what;
  if (Reg().reported.insert(text).second) Log::Error(text);
}

std::string FieldText(const meta::JsonError& e) {
  return e.Path().empty() ? e.Detail() : "field '" + e.Path() + "': " + e.Detail();
}

// Registered descriptions win over cached files, and those over the resource itself. Callers hold
// the shared pointer while they build, so the description outlives a cache entry erased meanwhile.
std::shared_ptr<nlohmann::json> LoadJson(std::string_view path) {
  auto& r = Reg();
  if (auto it = r.registered.find(path); it != r.registered.end()) return it->second;
  if (auto it = r.cache.find(path); it != r.cache.end()) return it->second;
  auto text = Resources::LoadText(path);
  if (!text) return nullptr;
  // Parses without exceptions and accepts comments in the file; bad input shows up as a discarded
  // value. Such a file is not cached, so the next request reads it again.
  auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false, true));
  if (json->is_discarded()) {
    Log::Error("Template " + std::string(path) + ": not valid JSON");
    return nullptr;
  }
  r.cache.emplace(std::string(path), json);
  return json;
}

// A component made from a template entry, kept until the tree is complete.
struct Made {
  // `component` is not owned: the object it was added to owns it.
  std::string type;
  Component* component;
  const ComponentType* kind;
  std::string origin;  // the file that made it (its references are reported against it)
};

// State of one instantiation: components whose references are resolved once the tree is built.
struct BuildState {
  // Kept in the order of creation, so what a nested template made is one unbroken index range.
  std::vector<Made> made;
};

constexpr std::string_view kObjectKeys[] = {"name",    "active",     "layer",    "static",
                                            "tag",     "position",   "rotation", "scale",
                                            "builder", "components", "children", "template"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled"};

std::string ObjectLabel(const nlohmann::json& d) {
  auto it = d.find("name");
  return it != d.end() && it->is_string() ? "object '" + it->get<std::string>() + "'" : "an object";
}

// [x, y, z] or one number for all three; reports anything else and keeps `def`.
glm::vec3 ReadVec3(const nlohmann::json& d, const char* key, glm::vec3 def, std::string_view origin) {
  // The key must be present, as at() throws otherwise; callers test for it first. The number 2
  // gives (2, 2, 2), while [1, 2] is reported and leaves `def`.
  const nlohmann::json& j = d.at(key);
  if (j.is_number()) return glm::vec3(j.get<float>());
  if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  Report(origin, ObjectLabel(d) + ": '" + key + "' must be [x, y, z] or a number");
  return def;
}

// True only when `out` was written. A missing key is silent and a wrong type is reported, and in
// both cases the caller keeps the value it had.
template <class T>
bool Typed(const nlohmann::json& d, const char* key, std::string_view origin, T& out) {
  auto it = d.find(key);
  if (it == d.end()) return false;
  bool ok = false;
  if constexpr (std::is_same_v<T, bool>)
    ok = it->is_boolean();
  else
    ok = it->is_string();
  if (!ok) {
    Report(origin, ObjectLabel(d) + ": '" + key + "' must be " +
                       (std::is_same_v<T, bool> ? "true or false" : "text"));
    return false;
  }
  out = it->get<T>();
  return true;
}

void ApplyObjectFields(GameObject& go, const nlohmann::json& d, std::string_view origin) {
  // An unknown key is reported but does not stop the object, so a misspelt key shows in the log
  // instead of being silently ignored.
  for (auto it = d.begin(); it != d.end(); ++it)
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
      Report(origin, ObjectLabel(d) + ": unknown key '" + it.key() + "'");
  std::string text;
  bool flag = false;
  if (Typed(d, "name", origin, text)) go.SetName(text);
  if (auto it = d.find("layer"); it != d.end()) {
    if (it->is_number_integer())
      go.layer = it->get<int>();
    else if (it->is_string()) {
      int l = Layers::NameToLayer(it->get<std::string>());
      if (l < 0)
        Report(origin, "unknown layer '" + it->get<std::string>() + "'");
      else
        go.layer = l;
    } else {
      Report(origin, ObjectLabel(d) + ": 'layer' must be a layer name or number");
    }
  }
  if (Typed(d, "static", origin, flag)) go.isStatic = flag;
  if (Typed(d, "tag", origin, text)) go.tag = text;
  auto& t = go.transform();
  // The current value is the fallback, so a malformed entry in a variant leaves what its template
  // had set.
  if (d.contains("position")) t.SetLocalPosition(ReadVec3(d, "position", t.localPosition(), origin));
  if (d.contains("rotation")) t.SetLocalEulerAngles(ReadVec3(d, "rotation", t.localEulerAngles(), origin));
  if (d.contains("scale")) t.SetLocalScale(ReadVec3(d, "scale", t.localScale(), origin));
}

// Reads a template entry's fields into `c` (a new component or one a nested template made).
void ReadFields(Component& c, const ComponentType& kind, const std::string& type, const nlohmann::json& entry,
                std::string_view origin) {
  std::string label = "component '" + type + "': ";
  std::vector<meta::JsonError> errors;
  if (kind.fields) {
    meta::ReadDesignData(*kind.fields, kind.fieldsOf(c), meta::Json(entry), errors, kComponentKeys);
  } else {
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (std::find(std::begin(kComponentKeys), std::end(kComponentKeys), it.key()) ==
          std::end(kComponentKeys))
        errors.emplace_back(it.key(), "unknown field");
  }
  // Runs after the fields are read, even if some of them had errors. What it throws joins the same
  // list, so one load shows all the problems of the entry.
  if (kind.after) {
    try {
      kind.after(c);
    } catch (const meta::JsonError& e) {
      errors.push_back(e);
    } catch (const std::exception& e) {
      errors.emplace_back("", e.what());
    }
  }
  for (const auto& e : errors) Report(origin, label + FieldText(e));
  // Applied last, so the after-read step runs before the entry changes the enabled state.
  if (auto en = entry.find("enabled"); en != entry.end()) {
    if (en->is_boolean())
      c.SetEnabled(en->get<bool>());
    else
      Report(origin, label + "'enabled' must be true or false");
  }
}

// The components a variant may override: st.made[from, to) (those on `go` only).
struct Overridable {
  // A half-open range: `to` is one past the last component, and the default 0, 0 matches nothing.
  std::size_t from = 0;
  std::size_t to = 0;
  bool active = false;  // building a variant (or a child of one that overrides)
};

void Build(GameObject& go, const nlohmann::json& d, std::string_view origin, BuildState& st, int depth,
           Overridable inherited = {});

void BuildBuilder(GameObject& go, const nlohmann::json& b, std::string_view origin) {
  std::string name = b.is_string()   ? b.get<std::string>()
                     : b.is_object() ? b.value("name", std::string())
                                     : "";
  auto it = Reg().builders.find(name);
  if (it == Reg().builders.end()) {
    Report(origin, "unknown builder '" + name + "'");
    return;
  }
  // A builder that throws is reported, and the object goes on with its components and children.
  try {
    it->second(go, b.is_object() ? b : nlohmann::json::object());
  } catch (const std::exception& e) {
    Report(origin, "builder '" + name + "' failed: " + e.what());
  }
}

// Each entry either overrides a component in st.made[firstOwn, nestedEnd) or adds a new one. For
// an object that is not a variant the range is empty, so every valid entry adds.
void BuildComponents(GameObject& go, const nlohmann::json& list, std::string_view origin, BuildState& st,
                     std::size_t firstOwn, std::size_t nestedEnd) {
  auto& r = Reg();
  std::map<std::string, int, std::less<>> seen;  // entries of each type so far in this description
  for (auto& entry : list) {
    if (!entry.is_object()) {
      Report(origin, "a component must be an object with \"type\"");
      continue;
    }
    std::string type = entry.value("type", std::string());
    auto ct = r.components.find(type);
    if (ct == r.components.end()) {
      Report(origin, "unknown component type '" + type + "'");
      continue;
    }
    // A variant's entry overrides the nested template's n-th component of its type.
    int n = seen[type]++;
    Made* target = nullptr;
    // `n` counts down only on components of this type on this object. If the template made types
    // A, B, A and the variant lists A three times, the first entry takes index 0, the second skips
    // it and takes index 2, and the third finds none and adds a new A.
    for (std::size_t i = firstOwn; i < nestedEnd && !target; ++i)
      if (st.made[i].type == type && &st.made[i].component->gameObject() == &go && n-- == 0)
        target = &st.made[i];
    if (target) {
      // `target` points into st.made, so it has to be used before anything is appended there.
      ReadFields(*target->component, ct->second, type, entry, origin);
      continue;
    }
    auto comp = ct->second.factory();
    Component* raw = comp.get();
    // The fields are filled in before the component joins the object, so it is added with its
    // design values already in place.
    ReadFields(*raw, ct->second, type, entry, origin);
    go.AddComponent(std::move(comp));
    st.made.push_back(Made{type, raw, &ct->second, std::string(origin)});
  }
}

void Build(GameObject& go, const nlohmann::json& d, std::string_view origin, BuildState& st, int depth,
           Overridable inherited) {
  // Depth grows with nested templates and with children alike. The root is 0, so level 32 is still
  // built; at 33 the object already exists but gets nothing from its description.
  if (depth > 32) {
    Report(origin, "templates nested more than 32 deep (a template that includes itself?)");
    return;
  }
  if (!d.is_object()) {
    Report(origin, "an object must be a JSON object");
    return;
  }
  // A nested template first, then this description's overrides on top.
  std::size_t firstOwn = st.made.size();
  // Whatever the nested template adds to st.made, children included, lies between firstOwn and
  // nestedEnd. With 3 components made before and 4 by the template, the range is [3, 7).
  if (auto it = d.find("template"); it != d.end()) {
    if (!it->is_string()) {
      Report(origin, ObjectLabel(d) + ": 'template' must be a template path");
    } else {
      auto path = it->get<std::string>();
      auto nested = LoadJson(path);
      if (!nested)
        Report(origin, "template not found: " + path);
      else
        Build(go, *nested, path, st, depth + 1);
    }
  }
  std::size_t nestedEnd = st.made.size();
  // A variant overrides what its template made; an overriding child entry what the template made
  // on that child.
  const bool variant = d.contains("template") || inherited.active;
  // A description with its own template overrides that template's components. A child entry
  // without one uses the range passed down by the variant above it, and BuildComponents picks out
  // those on this object.
  const Overridable own = d.contains("template") ? Overridable{firstOwn, nestedEnd, true} : inherited;
  // Copied before the builder and the entries below add children, so only children that were
  // already there can be overridden. Two new entries with the same name therefore make two
  // objects.
  const std::vector<Transform*> inheritedChildren = go.transform().children();
  ApplyObjectFields(go, d, origin);
  // Components a builder adds are not recorded in st.made, so entries in "components" cannot
  // override them, and ResolveReferences does not visit them.
  if (auto it = d.find("builder"); it != d.end()) BuildBuilder(go, *it, origin);
  if (auto it = d.find("components"); it != d.end()) {
    if (it->is_array())
      BuildComponents(go, *it, origin, st, own.from, own.to);
    else
      Report(origin, ObjectLabel(d) + ": 'components' must be a list");
  }
  if (auto it = d.find("children"); it != d.end()) {
    if (!it->is_array()) {
      Report(origin, ObjectLabel(d) + ": 'children' must be a list");
    } else {
      for (auto& c : *it) {
        // In a variant, an entry naming a child the template made (without a template of its own)
        // overrides that child; any other entry adds one.
        GameObject* existing = nullptr;
        // The loop does not stop at the first match: if several children share the name, the last
        // one is overridden.
        if (variant && c.is_object() && !c.contains("template")) {
          if (auto n = c.find("name"); n != c.end() && n->is_string())
            for (Transform* t : inheritedChildren)
              if (t->gameObject().name() == n->get_ref<const std::string&>()) existing = &t->gameObject();
        }
        if (existing) {
          // Passes `own` down, so the entry can override the components that the template made on
          // this child.
          Build(*existing, c, origin, st, depth + 1, own);
          continue;
        }
        GameObject* child = GameObject::Create("GameObject", go.scene());
        child->transform().SetParent(&go.transform(), false);
        Build(*child, c, origin, st, depth + 1);
      }
    }
  }
  // Applied after everything else on the object; without the key the state set by a nested
  // template stays.
  bool active = true;
  if (Typed(d, "active", origin, active)) go.SetActive(active);
}

// Child references and the like, once every object of the tree exists.
void ResolveReferences(BuildState& st) {
  for (const Made& m : st.made) {
    // A builder or an after-read step may have destroyed a component by now. Errors name the file
    // that made the component, which can be a nested template and not the one being instantiated.
    if (!m.kind->fields || m.component->IsDestroyed()) continue;
    std::vector<meta::JsonError> errors;
    meta::ResolveReferences(*m.kind->fields, m.kind->fieldsOf(*m.component), *m.component, errors);
    for (const auto& e : errors) Report(m.origin, "component '" + m.type + "': " + FieldText(e));
  }
}

}  // namespace

// Gathers all field errors into one exception, joined by "; ". BuildBuilder catches what a builder
// throws and reports it against the template.
void ReadBuilderArgs(const meta::TypeInfo& type, void* args, const Templates::Json& json) {
  if (!json.is_object()) return;  // a builder named by text alone takes its defaults
  std::vector<meta::JsonError> errors;
  constexpr std::string_view kSkip[] = {"name"};
  meta::ReadDesignData(type, args, meta::Json(json), errors, kSkip);
  if (errors.empty()) return;
  std::string text;
  for (const auto& e : errors) text += (text.empty() ? "" : "; ") + FieldText(e);
  throw std::invalid_argument(text);
}

void Templates::RegisterComponent(const std::string& type, ComponentFactory factory, FieldsOf fieldsOf,
                                  const meta::TypeInfo* fields, AfterRead after) {
  // Registering a type again replaces its entry in place.
  Reg().components[type] = ComponentType{std::move(factory), fieldsOf, fields, std::move(after)};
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
  // The default object name is the last part of the origin: "Units/Orc" gives "Orc". A "name" in
  // the description replaces it during Build.
  auto stem = std::string(origin);
  if (auto slash = stem.rfind('/'); slash != std::string::npos) stem = stem.substr(slash + 1);
  GameObject* go =
      GameObject::Create(stem, scene ? scene : (parent ? parent->gameObject().scene() : nullptr));
  go->BeginConstruction();  // no hooks until the whole tree and its fields are in place
  if (parent) go->transform().SetParent(parent, false);
  try {
    BuildState st;
    Build(*go, d, origin, st, 0);
    // Done while construction is still open, so references are set before the hooks can run.
    ResolveReferences(st);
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

// False means there was no readable data, which the scene loader logs as a scene not found. Errors
// inside the data are reported here and still return true, so a scene can come out partly filled.
bool Templates::LoadSceneData(Scene& scene, std::string_view path, Transform* parent) {
  auto json = LoadJson(path);
  if (!json) return false;
  if (!json->is_object()) {
    Report(path, "a scene must be a JSON object");
    return true;
  }
  for (auto it = json->begin(); it != json->end(); ++it)
    if (it.key() != "clearColor" && it.key() != "objects") Report(path, "unknown key '" + it.key() + "'");
  if (auto it = json->find("clearColor"); it != json->end()) {
    // Read into a local first, so a malformed colour leaves the scene's default untouched.
    Color c;
    try {
      MetaFromJson(meta::Json(*it), c);
      scene.clearColor = c;
    } catch (const std::exception& e) {
      Report(path, std::string("'clearColor': ") + e.what());
    }
  }
  if (auto it = json->find("objects"); it != json->end()) {
    if (!it->is_array())
      Report(path, "'objects' must be a list");
    else
      for (auto& o : *it) InstantiateJson(o, parent, path, &scene);
  }
  // The local pointer still holds the description. Registered descriptions are kept apart from the
  // cache and stay.
  Reg().cache.erase(std::string(path));  // scenes are built once per load; do not keep them
  return true;
}

void Templates::ClearCache() {
  Reg().cache.clear();
  // Forgotten together with the files, so a file that is still wrong after a reload is logged
  // again.
  Reg().reported.clear();
}
// Does not parse: a resource that holds invalid JSON still counts as existing.
bool Templates::Exists(std::string_view path) {
  return Reg().registered.count(path) || Reg().cache.count(path) || Resources::Exists(path);
}

void Templates::RegisterTemplate(std::string path, const Json& description) {
  // Stores its own copy, so the caller may drop or change `description`. A build already running
  // on an earlier version keeps that one through its shared pointer.
  Reg().registered[std::move(path)] = std::make_shared<nlohmann::json>(description);
  Reg().reported.clear();
}

std::string Templates::NameOf(std::string_view path) {
  std::string name(path);
  if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  // The same precedence as Build: the root's own "name" over that of a nested template.
  std::string current(path);
  // If "Units/Elite" has no name but its template "Units/Base" is named "Soldier", the result is
  // "Soldier"; with no name along the chain it is "Elite". The bound of 16 ends a chain that leads
  // back to itself.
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
