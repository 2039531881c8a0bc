#pragma once
// Protected 64-bit integer (money, prices): a salt and a hidden value, never the plain value.
// Every assignment draws a new salt. Stored in JSON as {"r": salt, "h": hidden}.
#include <cstdint>
#include <string>

#include "core/prefs/SafeNumber.h"
#include "engine/meta/TypeInfo.h"

namespace core {

struct SafeLong : SafeNumber<SafeLong, std::int64_t, std::int64_t> {
  using SafeNumber::operator=;
  SafeLong() : SafeLong(0) {}
  SafeLong(std::int64_t value) { Set(value); }  // NOLINT: converts like the plain number

  std::int64_t Value() const;
  void Set(std::int64_t value);

  std::string ToString() const { return std::to_string(Value()); }

  friend bool operator==(const SafeLong& a, const SafeLong& b) { return a.Value() == b.Value(); }
  friend bool operator==(const SafeLong& a, std::int64_t b) { return a.Value() == b; }
};

void MetaToJson(engine::meta::Json& out, const SafeLong& value);
// Throws engine::meta::JsonError unless `in` is an object with integer members "r" and "h".
void MetaFromJson(const engine::meta::Json& in, SafeLong& value);

}  // namespace core
