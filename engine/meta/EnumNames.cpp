/*
 * Looks enumeration names up in both directions by scanning the entries in order, so the first
 * match wins on duplicates.
 */
#include "engine/meta/EnumNames.h"

namespace engine::meta {

std::string_view EnumTable::NameOf(std::int64_t value) const {
  for (const auto& [v, name] : entries) {
    if (v == value) return name;
  }
  return {};
}

std::optional<std::int64_t> EnumTable::ValueOf(std::string_view name) const {
  for (const auto& [v, n] : entries) {
    if (n == name) return v;
  }
  return std::nullopt;
}

}  // namespace engine::meta
