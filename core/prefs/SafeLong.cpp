/*
 * Hides a 64-bit integer by XOR with a mask mixed from its salt, so the same operation both hides
 * and restores it.
 */
#include "core/prefs/SafeLong.h"

#include <nlohmann/json.hpp>

#include "core/prefs/SafeSalt.h"
#include "engine/meta/Json.h"

namespace core {
namespace {
// Saved pairs are decoded with this mask, so changing the constant would make stored values read
// back wrong.
std::int64_t Mask64(std::int64_t salt) {
  return static_cast<std::int64_t>(
      safe_detail::Mix(static_cast<std::uint64_t>(salt) ^ 0x5bd1e9955bd1e995ULL));
}
}  // namespace

std::int64_t SafeLong::Value() const { return _h ^ Mask64(_r); }

void SafeLong::Set(std::int64_t value) {
  // 53 bits keep the salt exact in any JSON reader.
  _r = static_cast<std::int64_t>(safe_detail::NextSalt() >> 11);
  _h = value ^ Mask64(_r);
}

void MetaToJson(engine::meta::Json& out, const SafeLong& value) {
  safe_detail::WritePair(out, value.Salt(), value.Hidden());
}

void MetaFromJson(const engine::meta::Json& in, SafeLong& value) {
  value = safe_detail::ReadPair<SafeLong, std::int64_t>(in);
}

}  // namespace core
