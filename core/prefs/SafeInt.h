#pragma once
// Protected 32-bit integer: keeps a random salt and a hidden value derived from the plain value,
// never the plain value itself, so memory scanners and save editors do not find it. Every
// assignment draws a new salt. Stored in JSON as {"r": salt, "h": hidden}.
#include <cstdint>
#include <string>

#include "core/prefs/SafeNumber.h"
#include "engine/meta/TypeInfo.h"

namespace core {

struct SafeInt : SafeNumber<SafeInt, std::int32_t, std::int32_t> {
  using SafeNumber::operator=;
  SafeInt() : SafeInt(0) {}
  SafeInt(std::int32_t value) { Set(value); }  // NOLINT: converts like the plain number

  std::int32_t Value() const;
  void Set(std::int32_t value);
  SafeInt& operator++() { return *this += 1; }
  SafeInt& operator--() { return *this -= 1; }

  // The plain value in the invariant culture ("-12").
  std::string ToString() const { return std::to_string(Value()); }

  friend bool operator==(const SafeInt& a, const SafeInt& b) { return a.Value() == b.Value(); }
  friend bool operator==(const SafeInt& a, std::int32_t b) { return a.Value() == b; }
};

void MetaToJson(engine::meta::Json& out, const SafeInt& value);
// Throws engine::meta::JsonError unless `in` is an object with integer members "r" and "h".
void MetaFromJson(const engine::meta::Json& in, SafeInt& value);

}  // namespace core
