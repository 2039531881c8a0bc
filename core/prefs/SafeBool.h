#pragma once
// Protected bool: one random hidden number whose bit parity carries the value, drawn anew on every
// assignment. Stored in JSON as {"h": hidden}.
#include <cstdint>
#include <string>

#include "engine/meta/TypeInfo.h"

namespace core {

struct SafeBool {
  SafeBool() : SafeBool(false) {}
  SafeBool(bool value) { Set(value); }  // NOLINT: converts like the plain value

  bool Value() const;
  void Set(bool value);
  operator bool() const { return Value(); }  // NOLINT
  SafeBool& operator=(bool value) {
    Set(value);
    return *this;
  }

  // "True" or "False", as the invariant culture writes them.
  std::string ToString() const { return Value() ? "True" : "False"; }

  friend bool operator==(const SafeBool& a, const SafeBool& b) { return a.Value() == b.Value(); }
  friend bool operator==(const SafeBool& a, bool b) { return a.Value() == b; }

  std::int32_t Hidden() const { return _h; }
  static SafeBool FromHidden(std::int32_t hidden);

 private:
  std::int32_t _h = 0;
};

void MetaToJson(engine::meta::Json& out, const SafeBool& value);
// Throws engine::meta::JsonError unless `in` is an object with an integer member "h".
void MetaFromJson(const engine::meta::Json& in, SafeBool& value);

}  // namespace core
