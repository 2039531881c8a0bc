#pragma once
// The grid reader: fills records from a table of text cells. Row 0 holds member names; each later
// row is one record (for a list target) or row 1 is the record. Members come from the member
// descriptions (engine/meta/Members.h); members marked CsvIgnore are left out. Simple members are
// int, float, text, bool and enumerations (by member name); lists of those are read from one cell
// split at ",". Every problem is logged as an error ("Error on line<n>" and the message), never
// raised. Type maps are built on first use of a type and kept for the process (main thread only).
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/meta/Members.h"

namespace core {

class CSV {
 public:
  using Grid = std::vector<std::vector<std::string>>;  // [row][column]

  // T is a described record, or a std::vector of them (one per row from row 1; rows whose first
  // cell is empty or begins with "$" or "#" are skipped). Nothing on failure (already logged).
  template <class T>
  static std::optional<T> Parse(const Grid& input) {
    std::optional<T> out(std::in_place);
    if (!ParseInto(input, engine::meta::TypeOf<T>(), &*out)) out.reset();
    return out;
  }

  // Type-erased form: `target` is a default-constructed value of `type`. False on failure.
  static bool ParseInto(const Grid& input, const engine::meta::TypeInfo& type, void* target);
};

}  // namespace core
