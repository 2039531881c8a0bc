/*
 * Hides a float by XORing its bit pattern with a mask computed from a random salt; applying the
 * same mask again restores it.
 */
#include "core/prefs/SafeFloat.h"

#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/prefs/SafeSalt.h"
#include "engine/meta/Json.h"

namespace core {
namespace {
// Stored pairs depend on this formula; changing it makes saved floats read back wrong.
std::uint32_t MaskF(std::int32_t salt) {
  return static_cast<std::uint32_t>(safe_detail::Mix(static_cast<std::uint32_t>(salt) ^ 0x27d4eb2fu) >> 7);
}
}  // namespace

float SafeFloat::Value() const { return std::bit_cast<float>(static_cast<std::uint32_t>(_h) ^ MaskF(_r)); }

void SafeFloat::Set(float value) {
  _r = static_cast<std::int32_t>(safe_detail::NextSalt() >> 33);
  _h = static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value) ^ MaskF(_r));
}

std::string SafeFloat::ToString() const { return engine::meta::ShortestText(Value()); }

bool operator==(const SafeFloat& a, const SafeFloat& b) {
  return std::fabs(a.Value() - b.Value()) <= SafeFloat::kTolerance;
}

void MetaToJson(engine::meta::Json& out, const SafeFloat& value) {
  safe_detail::WritePair(out, value.Salt(), value.Hidden());
}

void MetaFromJson(const engine::meta::Json& in, SafeFloat& value) {
  value = safe_detail::ReadPair<SafeFloat, std::int32_t>(in);
}

}  // namespace core
