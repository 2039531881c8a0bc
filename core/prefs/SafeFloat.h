#pragma once
// Protected float: a salt and a hidden value (the float's bits mixed with the salt), never the
// plain value. Equal when the plain values differ by at most 0.001. Stored as {"r": salt, "h": hidden}.
#include <cstdint>
#include <string>

#include "core/prefs/SafeNumber.h"
#include "engine/meta/TypeInfo.h"

namespace core {

struct SafeFloat : SafeNumber<SafeFloat, float, std::int32_t> {
  using SafeNumber::operator=;
  SafeFloat() : SafeFloat(0.0f) {}
  SafeFloat(float value) { Set(value); }  // NOLINT: converts like the plain number

  float Value() const;
  void Set(float value);

  // The plain value in the invariant culture, shortest form ("2.5").
  std::string ToString() const;

  static constexpr float kTolerance = 0.001f;
  friend bool operator==(const SafeFloat& a, const SafeFloat& b);
  friend bool operator==(const SafeFloat& a, float b) { return a == SafeFloat(b); }
};

void MetaToJson(engine::meta::Json& out, const SafeFloat& value);
// Throws engine::meta::JsonError unless `in` is an object with integer members "r" and "h".
void MetaFromJson(const engine::meta::Json& in, SafeFloat& value);

}  // namespace core
