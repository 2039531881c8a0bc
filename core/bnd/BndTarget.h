#pragma once
// What the binding components read: objects whose described reactive members are found by name.
//
// A screen, a list item or a widget implements IBndTarget; a plain data object a screen hands to its
// controls through a model holder implements IBndModel. Both list their bindable members once in
// their `Describe` (the member descriptions of engine/meta) and are registered in one line:
//   core::RegisterBndFields<HudGist>();       // also done by core::RegisterGist
// A binding then reaches "Health" on the target, or "Model.Name" through the holder `Model`.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/jet/Jet.h"
#include "engine/meta/Members.h"

namespace core {

// An object whose reactive members bindings may read by name.
class IBndFields {
 public:
  virtual ~IBndFields() = default;
  // The reactive member called `name` (code name or stored name). Throws std::runtime_error naming
  // what is wrong when the type is not registered, has no such member, or the member is no reactive value.
  JetProperty& FindJet(std::string_view name);
  // The full name of the object's runtime type, for error texts.
  std::string BndTypeName() const;
};

// Marker: a binding target (every gist, list item context and some widgets).
class IBndTarget : public IBndFields {};
// Marker: a model held in a model holder, reached by two-part paths.
class IBndModel : public IBndFields {};
class IBndModelWithInvalidate : public IBndModel {};

// A reactive holder of a model; bindings watch it and re-bind when the model is replaced.
class IModelHolder {
 public:
  virtual ~IModelHolder() = default;
  virtual IBndModel* Model() const = 0;
};

template <class T>
class ModelJet : public Jet<std::shared_ptr<T>>, public IModelHolder {
 public:
  IBndModel* Model() const override { return this->_value.get(); }
};
template <class T>
class ModelJetWInvalidate final : public ModelJet<T> {};

namespace detail {
using BndSelf = void* (*)(IBndFields&);
void RegisterBndFields(std::type_index type, const engine::meta::TypeInfo& info, BndSelf self);
}  // namespace detail

// Registers T (an IBndTarget or IBndModel with a static Describe) for lookups by name.
template <class T>
void RegisterBndFields() {
  detail::RegisterBndFields(std::type_index(typeid(T)), engine::meta::TypeOf<T>(),
                            [](IBndFields& f) -> void* { return static_cast<T*>(&f); });
}

}  // namespace core
