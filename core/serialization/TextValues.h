#pragma once
// Text forms of simple values shared by the two tabular serializers (internal to this module).
#include <string>
#include <string_view>

#include "engine/meta/TypeInfo.h"

namespace core::text_values {

// int, float, text, bool and enumerations.
bool IsSimple(const engine::meta::TypeInfo& t);

// Backslash, line feed and tab as "\\", "\n", "\t"; and back in one pass (so an escaped backslash
// followed by "n" stays a backslash and an "n").
std::string Escape(std::string_view text);
std::string Unescape(std::string_view text);
std::string UpperInvariant(std::string_view text);

enum class TextForm {
  Raw,     // text cells as they are (escapes undone)
  Quoted,  // text in double quotes (escapes undone)
};

// Sets an int, float or text value from its invariant text; throws std::runtime_error with a clear
// message when the text is not such a value. Enumerations take their integer, bool "1"/"0".
void SetFromText(const engine::meta::TypeInfo& t, void* target, std::string_view text, TextForm form);
// The nested table form: integers and enumerations as integers, floats shortest, bool "1"/"0",
// text escaped in double quotes. Throws for other types.
std::string ToText(const engine::meta::TypeInfo& t, const void* value);

}  // namespace core::text_values
