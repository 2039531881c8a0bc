/*
 * Hides a 32-bit integer by XOR with a mask derived from its salt, and holds helpers the other
 * protected types share for drawing salts and for their JSON members. Set draws a salt, masks the
 * value and keeps both; Value applies the mask again.
 */
#include "core/prefs/SafeInt.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "core/prefs/SafeSalt.h"
#include "engine/meta/Json.h"

namespace core {

namespace safe_detail {
// The state is per thread, so drawing salts needs no lock.
std::uint64_t NextSalt() {
  // splitmix64 over a per-thread state seeded from the operating system.
  thread_local std::uint64_t state =
      (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  state += 0x9e3779b97f4a7c15ULL;
  return Mix(state);
}

// Reads member `name` of a stored pair as an integer of type T.
template <class T>
T ReadPart(const engine::meta::Json& in, const char* name) {
  if (!in.is_object()) throw engine::meta::JsonError("", "a protected number must be an object");
  auto it = in.find(name);
  if (it == in.end() || !it->is_number_integer())
    throw engine::meta::JsonError(name,
                                  "a protected number needs an integer member \"" + std::string(name) + "\"");
  // Large unsigned numbers are compared before any signed conversion, which could wrap them
  // negative. For a 32-bit T, 2147483647 passes and 2147483648 is refused.
  if (it->is_number_unsigned()) {
    const auto u = it->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
      throw engine::meta::JsonError(name, "out of range");
    return static_cast<T>(u);
  }
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
    throw engine::meta::JsonError(name, "out of range");
  return static_cast<T>(v);
}
// The template body is in this file, so another T needs its own instantiation here.
template std::int32_t ReadPart<std::int32_t>(const engine::meta::Json&, const char*);
template std::int64_t ReadPart<std::int64_t>(const engine::meta::Json&, const char*);

void WritePair(engine::meta::Json& out, std::int64_t salt, std::int64_t hidden) {
  out = engine::meta::Json::object();
  out["r"] = salt;
  out["h"] = hidden;
}
}  // namespace safe_detail

namespace {
std::int32_t Mask32(std::int32_t salt) {
  // The cast to unsigned keeps a negative salt read from JSON from being sign-extended: -1 becomes
  // 4294967295.
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(safe_detail::Mix(static_cast<std::uint32_t>(salt))));
}
}  // namespace

std::int32_t SafeInt::Value() const { return _h ^ Mask32(_r); }

void SafeInt::Set(std::int32_t value) {
  _r = static_cast<std::int32_t>(safe_detail::NextSalt() >> 33);  // 31 bits: a positive salt
  // Uses the salt just stored, so the order matters. With a mask of 6, value 5 is hidden as 3, and
  // 3 ^ 6 gives 5 again.
  _h = value ^ Mask32(_r);
}

void MetaToJson(engine::meta::Json& out, const SafeInt& value) {
  safe_detail::WritePair(out, value.Salt(), value.Hidden());
}

void MetaFromJson(const engine::meta::Json& in, SafeInt& value) {
  value = safe_detail::ReadPair<SafeInt, std::int32_t>(in);
}

}  // namespace core
