#pragma once
// What the salted protected numbers (SafeInt, SafeLong, SafeFloat) share: a salt and a hidden value
// of type S, never the plain value, with the operators of the plain number and the stored pair.
// Derived gives Value() and Set(Plain) (its own mask; every Set draws a new salt). Stored in JSON as
// {"r": salt, "h": hidden} through safe_detail::WritePair / ReadPair.
#include <cstdint>

#include "engine/meta/TypeInfo.h"

namespace core {

template <class Derived, class Plain, class S>
class SafeNumber {
 public:
  operator Plain() const { return Self().Value(); }  // NOLINT: reads like the plain number
  Derived& operator=(Plain value) {
    Self().Set(value);
    return Self();
  }
  Derived& operator+=(Plain d) { return Self() = static_cast<Plain>(Self().Value() + d); }
  Derived& operator-=(Plain d) { return Self() = static_cast<Plain>(Self().Value() - d); }

  // The stored pair, for the JSON hooks and tests.
  S Salt() const { return _r; }
  S Hidden() const { return _h; }
  static Derived FromPair(S salt, S hidden) {
    Derived d;
    d._r = salt;
    d._h = hidden;
    return d;
  }

 protected:
  S _r = 0;
  S _h = 0;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

namespace safe_detail {
// {"r": salt, "h": hidden}.
void WritePair(engine::meta::Json& out, std::int64_t salt, std::int64_t hidden);
// The pair of `in` as a T; throws engine::meta::JsonError unless `in` is an object with integer
// members "r" and "h" in the range of T's stored type.
template <class T, class S>
T ReadPair(const engine::meta::Json& in);
}  // namespace safe_detail

}  // namespace core
