#pragma once
// Template fields of components described with the member-description facility (engine/meta): a
// component type that lists its members once (static Describe) is registered for templates with
//   engine::RegisterDescribedComponent<Rotator>("Rotator");
// and every member named in the template's component object is read with the game's JSON
// conventions. Vectors may be written as [x, y, z] or {"x":..,"y":..,"z":..}.
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/Templates.h"

namespace engine {

// Reads the members of `type` present in `fields` into `object`; a value of the wrong shape throws
// with the member's name (the template loader logs it naming the file).
void ReadDescribedFields(const meta::TypeInfo& type, void* object, const Templates::Json& fields);

template <class T>
void RegisterDescribedComponent(const std::string& type) {
  Templates::RegisterComponent<T>(type, [](Component& c, const Templates::Json& fields) {
    ReadDescribedFields(meta::TypeOf<T>(), static_cast<T*>(&c), fields);
  });
}

}  // namespace engine
