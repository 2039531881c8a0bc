#pragma once
// How a bound text shows its localised words: as written, or upper-cased (invariant culture).

namespace core {

enum class WordType { Normal = 0, ToUpper = 1 };

}  // namespace core
