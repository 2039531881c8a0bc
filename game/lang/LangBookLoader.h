#pragma once
// Reads the localisation book from its packaged JSON text and installs the game's language lookup.
#include <memory>
#include <string_view>

#include "core/lang/LangBook.h"

namespace game::LangBookLoader {

// The book's resource path below Resources/.
inline constexpr std::string_view kBookPath = "Books/Localization/Localization";

// Parses {"Words": {key: {"Eng": text, "Rus": text, "Spa": text}}}. A text that is missing or null is
// missing; a malformed entry or text is logged (naming `source` and the key) and left out. Text that
// is not JSON, or has no "Words" object, logs an error and gives nullptr.
std::shared_ptr<core::LangBook> Parse(std::string_view json, std::string_view source);

// Loads and parses the resource `path`; a missing resource logs an error and gives nullptr.
std::shared_ptr<core::LangBook> Load(std::string_view path = kBookPath);

// Start-up: loads the book, hands it to LangConvertFunc and installs the lookup (LangConvertFunc::Init).
// The language itself is set by the caller from the settings record (LangConvertFunc::SetLanguage).
void Install();

}  // namespace game::LangBookLoader
