#pragma once
// Protected float: a salt and a hidden value (the float's bits mixed with the salt), never the
// plain value. Equal when the plain values differ by at most 0.001. Stored as {"r": salt, "h": hidden}.
#include <cstdint>
#include <string>

#include "engine/meta/TypeInfo.h"

namespace core {

struct SafeFloat {
  SafeFloat() : SafeFloat(0.0f) {}
  SafeFloat(float value) { Set(value); }  // NOLINT: converts like the plain number

  float Value() const;
  void Set(float value);
  operator float() const { return Value(); }  // NOLINT
  SafeFloat& operator=(float value) {
    Set(value);
    return *this;
  }
  SafeFloat& operator+=(float d) { return *this = Value() + d; }
  SafeFloat& operator-=(float d) { return *this = Value() - d; }

  // The plain value in the invariant culture, shortest form ("2.5").
  std::string ToString() const;

  static constexpr float kTolerance = 0.001f;
  friend bool operator==(const SafeFloat& a, const SafeFloat& b);
  friend bool operator==(const SafeFloat& a, float b) { return a == SafeFloat(b); }

  std::int32_t Salt() const { return _r; }
  std::int32_t Hidden() const { return _h; }
  static SafeFloat FromPair(std::int32_t salt, std::int32_t hidden);

 private:
  std::int32_t _r = 0;
  std::int32_t _h = 0;
};

void MetaToJson(engine::meta::Json& out, const SafeFloat& value);
// Throws engine::meta::JsonError unless `in` is an object with integer members "r" and "h".
void MetaFromJson(const engine::meta::Json& in, SafeFloat& value);

}  // namespace core
