#pragma once
// Template fields of components, read through the member-description facility (engine/meta). A
// component lists its fields once, one line each, and registers in one line:
//
//   class Walker : public engine::Component {
//    public:
//     float speed = 2;
//     engine::Color tint;                       // "#rrggbb" or [r, g, b(, a)]   (engine/meta/ColorMeta.h)
//     EGait gait = EGait::Walk;                 // by name: "Run"                (DL_ENUM_NAMES)
//     engine::ChildRef<engine::Transform> head; // a child by path: "Body/Head"  (engine/scene/ChildRef.h)
//     core::TemplateRef corpse;                 // a template by path            (core/pool/TemplateRef.h)
//     std::vector<glm::vec3> stops;             // lists and nested described values; vectors as [x, y, z]
//     static void Describe(engine::meta::Members<Walker>& m) {
//       m.Field("speed", &Walker::speed);
//       m.Field("tint", &Walker::tint);
//       ...
//     }
//   };
//   engine::RegisterDescribedComponent<Walker>("Walker");
//
// Every key of the template's component object must be a field (besides "type" and "enabled"): an
// unknown key, a value of the wrong type and a broken reference are reported once each, naming the
// file, the component and the field, and the rest of the component is still read. A checking setter
// is called from the description with .Set(&T::SetX). When T has `void OnFieldsRead()`, the loader
// calls it once the fields are read (and again after a variant's overrides) to build what depends on
// several fields; it may throw meta::JsonError(field, detail) to report a bad value.
#include <functional>
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Templates.h"

namespace engine {

template <class T>
void RegisterDescribedComponent(const std::string& type) {
  Templates::AfterRead after;
  if constexpr (requires(T & c) { c.OnFieldsRead(); }) {
    after = [](Component& c) { static_cast<T&>(c).OnFieldsRead(); };
  }
  Templates::RegisterComponent(
      type, Templates::MakeFactory<T>(), [](Component& c) -> void* { return static_cast<T*>(&c); },
      &meta::TypeOf<T>(), std::move(after));
}

// Reads a builder's arguments (the template's "builder" object, "name" aside) into `args`; throws
// naming every bad or unknown field.
void ReadBuilderArgs(const meta::TypeInfo& type, void* args, const Templates::Json& json);

// Registers a procedural builder whose arguments are the described type Args, starting from
// `defaults`: {"builder": {"name": "StreetBlock", "length": 40}}.
template <class Args>
void RegisterDescribedBuilder(const std::string& name, std::function<void(GameObject&, const Args&)> build,
                              Args defaults = {}) {
  Templates::RegisterBuilder(name, [build = std::move(build), defaults = std::move(defaults)](
                                       GameObject& go, const Templates::Json& json) {
    Args args = defaults;
    ReadBuilderArgs(meta::TypeOf<Args>(), &args, json);
    build(go, args);
  });
}

}  // namespace engine
