#pragma once
// Salts of the protected numbers: a fast generator seeded once from the operating system. Salts
// only hide values; they take no part in gameplay, so they need no replayable seed.
#include <cstdint>

#include "core/prefs/SafeNumber.h"
#include "engine/meta/TypeInfo.h"

namespace core::safe_detail {

std::uint64_t NextSalt();
// Spreads a salt over all bits so that neighbouring salts hide values differently.
constexpr std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

// Member `name` of a stored pair as an integer of type T (int32 or int64); throws
// engine::meta::JsonError when it is missing, not an integer or out of range.
template <class T>
T ReadPart(const engine::meta::Json& in, const char* name);

template <class T, class S>
T ReadPair(const engine::meta::Json& in) {
  const S salt = ReadPart<S>(in, "r");
  return T::FromPair(salt, ReadPart<S>(in, "h"));
}

}  // namespace core::safe_detail
