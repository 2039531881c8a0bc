#pragma once
// Protected 32-bit integer: keeps a random salt and a hidden value derived from the plain value,
// never the plain value itself, so memory scanners and save editors do not find it. Every
// assignment draws a new salt. Stored in JSON as {"r": salt, "h": hidden}.
#include <cstdint>
#include <string>

#include "engine/meta/TypeInfo.h"

namespace core {

struct SafeInt {
  SafeInt() : SafeInt(0) {}
  SafeInt(std::int32_t value) { Set(value); }  // NOLINT: converts like the plain number

  std::int32_t Value() const;
  void Set(std::int32_t value);
  operator std::int32_t() const { return Value(); }  // NOLINT
  SafeInt& operator=(std::int32_t value) {
    Set(value);
    return *this;
  }
  SafeInt& operator+=(std::int32_t d) { return *this = Value() + d; }
  SafeInt& operator-=(std::int32_t d) { return *this = Value() - d; }
  SafeInt& operator++() { return *this += 1; }
  SafeInt& operator--() { return *this -= 1; }

  // The plain value in the invariant culture ("-12").
  std::string ToString() const { return std::to_string(Value()); }

  friend bool operator==(const SafeInt& a, const SafeInt& b) { return a.Value() == b.Value(); }
  friend bool operator==(const SafeInt& a, std::int32_t b) { return a.Value() == b; }

  // The stored pair, for the JSON hooks and tests.
  std::int32_t Salt() const { return _r; }
  std::int32_t Hidden() const { return _h; }
  static SafeInt FromPair(std::int32_t salt, std::int32_t hidden);

 private:
  std::int32_t _r = 0;
  std::int32_t _h = 0;
};

void MetaToJson(engine::meta::Json& out, const SafeInt& value);
// Throws engine::meta::JsonError unless `in` is an object with integer members "r" and "h".
void MetaFromJson(const engine::meta::Json& in, SafeInt& value);

}  // namespace core
