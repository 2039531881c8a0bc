/*
 * Keeps a bool as the parity of a random number's set bits and writes that number to JSON.
 */
#include "core/prefs/SafeBool.h"

#include <bit>
#include <nlohmann/json.hpp>

#include "core/prefs/SafeSalt.h"
#include "engine/meta/Json.h"

namespace core {
bool SafeBool::Value() const { return (std::popcount(static_cast<std::uint32_t>(_h)) & 1) != 0; }

void SafeBool::Set(bool value) {
  const std::uint64_t bits = safe_detail::NextSalt();
  auto h = static_cast<std::uint32_t>(bits >> 33);  // 31 random bits, positive
  // The index bits % 31 stays within 0 to 30, so the sign bit stays clear. For true, h = 6 has two
  // set bits and gets one flipped, leaving one or three.
  if (((std::popcount(h) & 1) != 0) != value)
    h ^= 1u << (bits % 31);  // flip one random bit to fix the parity
  _h = static_cast<std::int32_t>(h);
}

SafeBool SafeBool::FromHidden(std::int32_t hidden) {
  SafeBool s;
  s._h = hidden;
  return s;
}

void MetaToJson(engine::meta::Json& out, const SafeBool& value) {
  out = engine::meta::Json::object();
  out["h"] = value.Hidden();
}

void MetaFromJson(const engine::meta::Json& in, SafeBool& value) {
  value = SafeBool::FromHidden(safe_detail::ReadPart<std::int32_t>(in, "h"));
}

}  // namespace core
