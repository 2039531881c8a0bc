#pragma once
// Invariant upper and lower case of UTF-8 texts (Latin with accents, Cyrillic, Greek, ...).
// Every place that upper-cases a shown text goes through these, never through per-byte toupper.
#include <string>
#include <string_view>

namespace core::TextCase {

// Each code point is mapped on its own by the Unicode simple case mapping ("ёлка" -> "ЁЛКА",
// "mañana" -> "MAÑANA"). Rich-text markup tags (<color=#f5f>, </color>, <b>, <i>, <size=..>, <H>)
// are copied unchanged so that upper-cased texts keep working markup. Bytes that are not valid UTF-8
// are copied unchanged.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace core::TextCase
