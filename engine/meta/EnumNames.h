#pragma once
// Name tables of enumerations: enumeration member names are data (book keys, language keys, scope
// names), so an enumeration that is read or written by name lists its members once, beside its
// declaration, in its own namespace:
//
//   enum class EWeapon { Revolver = 0, Shotgun = 1 };
//   DL_ENUM_NAMES(EWeapon, Revolver, Shotgun)
//
// The macro defines `DescribeEnum(EWeapon)`, found by argument-dependent lookup. Then
// `engine::meta::EnumName(EWeapon::Shotgun)` is "Shotgun" and `engine::meta::EnumParse<EWeapon>("Shotgun")`
// gives the value (names are case-sensitive).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::meta {

template <class E>
struct EnumEntry {
  E value;
  const char* name;
};

// Type-erased name table: values as 64-bit integers (unsigned values bit-cast).
struct EnumTable {
  std::vector<std::pair<std::int64_t, std::string_view>> entries;
  // The name of a value; empty when the value has no name.
  std::string_view NameOf(std::int64_t value) const;
  std::optional<std::int64_t> ValueOf(std::string_view name) const;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  {DescribeEnum(e)};
};

// The table of a named enumeration, built once.
template <NamedEnum E>
const EnumTable& EnumTableOf() {
  static const EnumTable table = [] {
    EnumTable t;
    for (const auto& entry : DescribeEnum(E{})) {
      t.entries.emplace_back(static_cast<std::int64_t>(entry.value), entry.name);
    }
    return t;
  }();
  return table;
}

// The member name of `value`; its decimal integer when it has no name (or the enumeration no table).
template <class E>
requires std::is_enum_v<E> std::string EnumName(E value) {
  auto raw = static_cast<std::int64_t>(value);
  if constexpr (NamedEnum<E>) {
    auto name = EnumTableOf<E>().NameOf(raw);
    if (!name.empty()) return std::string(name);
  }
  if constexpr (std::is_signed_v<std::underlying_type_t<E>>) {
    return std::to_string(raw);
  } else {
    return std::to_string(static_cast<std::uint64_t>(raw));
  }
}

// The value named `name` (case-sensitive); nothing when no member has that name.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view name) {
  auto v = EnumTableOf<E>().ValueOf(name);
  if (!v) return std::nullopt;
  return static_cast<E>(*v);
}

// Every value of a named enumeration, in table order (for iteration over weapons and the like).
template <NamedEnum E>
std::vector<E> EnumValues() {
  std::vector<E> out;
  for (const auto& entry : DescribeEnum(E{})) out.push_back(entry.value);
  return out;
}

}  // namespace engine::meta

// Preprocessor helper: apply a macro to each argument (up to 256).
#define DL_META_PARENS ()
#define DL_META_EXPAND(...) DL_META_EXPAND4(DL_META_EXPAND4(DL_META_EXPAND4(DL_META_EXPAND4(__VA_ARGS__))))
#define DL_META_EXPAND4(...) DL_META_EXPAND3(DL_META_EXPAND3(DL_META_EXPAND3(DL_META_EXPAND3(__VA_ARGS__))))
#define DL_META_EXPAND3(...) DL_META_EXPAND2(DL_META_EXPAND2(DL_META_EXPAND2(DL_META_EXPAND2(__VA_ARGS__))))
#define DL_META_EXPAND2(...) DL_META_EXPAND1(DL_META_EXPAND1(DL_META_EXPAND1(DL_META_EXPAND1(__VA_ARGS__))))
#define DL_META_EXPAND1(...) __VA_ARGS__
#define DL_META_FOR_EACH(macro, E, ...) \
  __VA_OPT__(DL_META_EXPAND(DL_META_FOR_EACH_HELPER(macro, E, __VA_ARGS__)))
#define DL_META_FOR_EACH_HELPER(macro, E, a1, ...) \
  macro(E, a1) __VA_OPT__(DL_META_FOR_EACH_AGAIN DL_META_PARENS(macro, E, __VA_ARGS__))
#define DL_META_FOR_EACH_AGAIN() DL_META_FOR_EACH_HELPER
#define DL_META_ENUM_ENTRY(E, m) ::engine::meta::EnumEntry<E>{E::m, #m},

// Declares the name table of enumeration E (write it in E's namespace, after E).
#define DL_ENUM_NAMES(E, ...)                                            \
  inline std::span<const ::engine::meta::EnumEntry<E>> DescribeEnum(E) { \
    static constexpr ::engine::meta::EnumEntry<E> kEntries[] = {         \
        DL_META_FOR_EACH(DL_META_ENUM_ENTRY, E, __VA_ARGS__)};           \
    return kEntries;                                                     \
  }
