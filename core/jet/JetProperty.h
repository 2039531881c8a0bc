#pragma once
// JetProperty: the base of every reactive value (a "jet"): one value, one list or one map that reports its
// changes. Screens keep what they show in jets; binding components find a jet by name, subscribe to OnChanged
// and redraw. Jets are neither copied nor moved (listeners refer to them); main thread only.
#include <any>
#include <string>

#include "core/jet/Action.h"
#include "engine/meta/TypeInfo.h"

namespace core {

class JetProperty {
 public:
  JetProperty() = default;
  virtual ~JetProperty();
  JetProperty(const JetProperty&) = delete;
  JetProperty& operator=(const JetProperty&) = delete;
  // Members of described types that are reactive values are reached as this base (binding paths).
  using MetaBase = JetProperty;

  // The untyped listeners: called on every change, before the typed listeners of the member.
  Action<> OnChanged;

  // The held value as an untyped object: empty here and for lists and maps; a Jet<T> answers a T.
  virtual std::any NonCastedValue() const;
  // Text of the held value; empty here and for lists and maps.
  virtual std::string ToString() const;

  // Calls the untyped listeners, if there are any.
  void NotifyChanged() const { OnChanged.Invoke(); }
};

// A reactive value described as a member: written as its text; never read from data (its value is
// the screen's, set in code), so a template key naming one is reported as a bad value.
void MetaToJson(engine::meta::Json& out, const JetProperty& value);
void MetaFromJson(const engine::meta::Json& in, JetProperty& value);

}  // namespace core
