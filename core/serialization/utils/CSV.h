#pragma once
// The nested table serializer: writes and reads whole object graphs as tab-separated lines.
// The first line is the root's simple header (its simple member names); then the body: the line of
// simple values ("¶¶" when the type has none), one block per list of simple values ("Name:" and up to
// five values per line, continuation lines starting with a tab), then one block per complex type,
// opened by a header line "¶" + type name + its simple header, with nested bodies shifted right by a
// tab. Simple values: int and enumerations as integers, float shortest invariant, bool "1"/"0",
// text escaped ("\\", "\n", "\t") in double quotes. Members come from the member descriptions;
// members marked CsvIgnore are left out. Nothing ever escapes: failures are logged as errors and give
// an empty result, unknown members are logged as warnings and skipped. Main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "engine/meta/Members.h"

namespace core::utils {

class CSV {
 public:
  // The pilcrow marker of headers and empty bodies.
  static constexpr std::string_view _SPEC = "\xC2\xB6";

  // A described object, or a std::vector of them / a map (written as key-value pairs).
  static std::optional<std::string> Serialize(const engine::meta::TypeInfo& type, const void* obj);
  template <class T>
  static std::optional<std::string> Serialize(const T& obj) {
    return Serialize(engine::meta::TypeOf<T>(), &obj);
  }

  // Reads a described object; nothing on failure (logged). Carriage returns are ignored.
  static bool ParseInto(std::string_view text, const engine::meta::TypeInfo& type, void* target);
  template <class T>
  static std::optional<T> Parse(std::string_view text) {
    std::optional<T> out(std::in_place);
    if (!ParseInto(text, engine::meta::TypeOf<T>(), &*out)) out.reset();
    return out;
  }
};

}  // namespace core::utils
