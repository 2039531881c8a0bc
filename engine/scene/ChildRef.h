#pragma once
// A reference from a template component to an object of the same template, written as a path:
// "" (none), "." (the component's own object) or child names separated by '/' ("Fill Area/Fill").
// The template loader resolves it once the whole object tree is built, before any Awake, so the
// component finds its target ready; a path that names no child, or a child without a T, is reported
// with the file, the component and the field. T is GameObject, Transform or a component type.
//
//   ChildRef<Graphic> target;
//   static void Describe(meta::Members<Button>& m) { m.Field("target", &Button::target); }
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/meta/TypeInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

// The path part, shared by every ChildRef<T>.
class ChildPath {
 public:
  std::string path;
  // The object the path names from `from`; null for an empty path; throws when nothing matches.
  Transform* Locate(Transform& from) const;
};

void MetaToJson(meta::Json& out, const ChildPath& value);
void MetaFromJson(const meta::Json& in, ChildPath& value);

template <class T>
class ChildRef : public ChildPath {
 public:
  ChildRef() = default;
  ChildRef(T* target) : _target(target) {}  // NOLINT: set in code, as a plain pointer would be

  T* Get() const { return _target.Get(); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Set(T* target) { _target = target; }

 private:
  Handle<T> _target;
};

template <class T>
void MetaResolve(ChildRef<T>& ref, Component& owner) {
  Transform* t = ref.Locate(owner.transform());
  if (!t) {
    ref.Set(nullptr);
    return;
  }
  if constexpr (std::is_same_v<T, Transform>) {
    ref.Set(t);
  } else if constexpr (std::is_same_v<T, GameObject>) {
    ref.Set(&t->gameObject());
  } else {
    T* c = t->gameObject().template GetComponent<T>();
    if (!c) throw std::runtime_error("child \"" + ref.path + "\" has no " + meta::ShortTypeName(typeid(T)));
    ref.Set(c);
  }
}

}  // namespace engine
