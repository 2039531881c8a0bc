#pragma once
// Protected 64-bit integer (money, prices): a salt and a hidden value, never the plain value.
// Every assignment draws a new salt. Stored in JSON as {"r": salt, "h": hidden}.
#include <cstdint>
#include <string>

#include "engine/meta/TypeInfo.h"

namespace core {

struct SafeLong {
  SafeLong() : SafeLong(0) {}
  SafeLong(std::int64_t value) { Set(value); }  // NOLINT: converts like the plain number

  std::int64_t Value() const;
  void Set(std::int64_t value);
  operator std::int64_t() const { return Value(); }  // NOLINT
  SafeLong& operator=(std::int64_t value) {
    Set(value);
    return *this;
  }
  SafeLong& operator+=(std::int64_t d) { return *this = Value() + d; }
  SafeLong& operator-=(std::int64_t d) { return *this = Value() - d; }

  std::string ToString() const { return std::to_string(Value()); }

  friend bool operator==(const SafeLong& a, const SafeLong& b) { return a.Value() == b.Value(); }
  friend bool operator==(const SafeLong& a, std::int64_t b) { return a.Value() == b; }

  std::int64_t Salt() const { return _r; }
  std::int64_t Hidden() const { return _h; }
  static SafeLong FromPair(std::int64_t salt, std::int64_t hidden);

 private:
  std::int64_t _r = 0;
  std::int64_t _h = 0;
};

void MetaToJson(engine::meta::Json& out, const SafeLong& value);
// Throws engine::meta::JsonError unless `in` is an object with integer members "r" and "h".
void MetaFromJson(const engine::meta::Json& in, SafeLong& value);

}  // namespace core
