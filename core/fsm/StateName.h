#pragma once
// The text form of a state or transition identifier. The machine names states and transitions by
// text: strings as they are, enumeration values by their member name (engine/meta name tables; a value
// without a name by its number), numbers in decimal.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/meta/EnumNames.h"

namespace core {

inline std::string FSMStateName(std::string_view name) { return std::string(name); }
inline std::string FSMStateName(const std::string& name) { return name; }
inline std::string FSMStateName(const char* name) { return name ? std::string(name) : std::string(); }

template <class E>
requires std::is_enum_v<E> std::string FSMStateName(E value) { return engine::meta::EnumName(value); }

template <class N>
requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool> && !std::is_same_v<N, char>) std::string
    FSMStateName(N value) {
  return std::to_string(value);
}

}  // namespace core
