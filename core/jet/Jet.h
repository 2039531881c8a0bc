#pragma once
// Jet<T>: a reactive value holding one T. Set stores a new value and notifies only when it differs from the
// held one; a notification calls the untyped listeners (OnChanged) first, then the typed ones
// (OnValueChanged).
//
//   FloatJet speed;                        // 0
//   auto sub = speed.OnValueChanged.Subscribe([](float v) { ... });
//   speed.Set(2.5f);                       // OnChanged, then OnValueChanged(2.5)
//   speed.Set(2.5f);                       // nothing: unchanged
//
// Equality (IsChanged) is T's own ==, except that floating-point values treat +0 and -0 as equal (as == does)
// and NaN as equal to NaN, so neither counts as a change. For another T specialise JetValueTraits<T>.
// A new member for a game type is two lines, for example:
//   class CostJet final : public core::Jet<Cost> { public: using Jet::Jet; };
// given Cost's operator== and `std::string ToString() const`.
#include <any>
#include <cmath>
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/jet/InvariantText.h"
#include "core/jet/JetProperty.h"
#include "engine/meta/EnumNames.h"

namespace core {

// How a Jet<T> compares and shows its values. Specialise for types that need something else.
template <class T>
struct JetValueTraits {
  static bool Equal(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      return a == b || (std::isnan(a) && std::isnan(b));
    } else {
      return a == b;
    }
  }

  // Arithmetic values in invariant text; text as itself; types with a ToString() member through it;
  // enumerations by member name (DL_ENUM_NAMES), else by integer value; anything else as empty text.
  static std::string ToString(const T& v) {
    if constexpr (std::is_arithmetic_v<T>) {
      return ToInvariantText(v);
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(v);
    } else if constexpr (requires {
                           { v.ToString() } -> std::convertible_to<std::string>;
                         }) {
      return v.ToString();
    } else if constexpr (std::is_enum_v<T>) {
      return engine::meta::EnumName(v);
    } else {
      return std::string();
    }
  }
};

template <class T>
struct JetValueTraits<std::optional<T>> {
  static bool Equal(const std::optional<T>& a, const std::optional<T>& b) {
    if (a.has_value() != b.has_value()) return false;  // an empty reference equals only an empty reference
    return !a.has_value() || JetValueTraits<T>::Equal(*a, *b);
  }
  static std::string ToString(const std::optional<T>& v) {
    return v ? JetValueTraits<T>::ToString(*v) : std::string();
  }
};

template <class T>
class Jet : public JetProperty {
 public:
  using ValueType = T;

  Jet() : _value() {}
  explicit Jet(T value) : _value(std::move(value)) {}

  // The typed listeners, given the value the jet holds when they begin to be called.
  Action<const T&> OnValueChanged;

  const T& Get() const { return _value; }
  const T& v() const { return _value; }
  // Stores `value` and notifies when IsChanged(value); otherwise does nothing.
  void Set(T value) {
    if (IsChanged(value)) {
      _value = std::move(value);
      NotifyValueChanged();
    }
  }
  void v(T value) { Set(std::move(value)); }

  // Notifies the listeners (untyped first, then typed) without a change; Set uses it after storing.
  // A listener that sets this jet again starts a nested notification; the typed listeners of the outer one
  // are then still given the value held when their turn began.
  void NotifyValueChanged() {
    NotifyChanged();
    if (OnValueChanged.HasHandlers()) {
      const T snapshot = _value;
      OnValueChanged.Invoke(snapshot);
    }
  }

  std::string ToString() const override { return JetValueTraits<T>::ToString(_value); }
  std::any NonCastedValue() const override { return std::any(_value); }
  // True when `newValue` is not equal to the held value (see JetValueTraits).
  virtual bool IsChanged(const T& newValue) const { return !JetValueTraits<T>::Equal(_value, newValue); }

 protected:
  T _value;
};

}  // namespace core
