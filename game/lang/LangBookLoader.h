#pragma once
// Reads the localisation book like every other book (BooksCore, Parser; descriptions in
// LangBookMeta.h) and installs the game's language lookup.
#include <memory>
#include <string>
#include <string_view>

#include "core/lang/LangBook.h"

namespace game::LangBookLoader {

// The book's path below "Books/".
inline constexpr std::string_view kBookPath = "Localization/Localization";

// Parses {"Words": {key: {"Eng": text, "Rus": text, "Spa": text}}}; a text that is missing or null is
// missing. Malformed text, or text of the wrong shape, logs an error naming `source` and the member
// and gives nullptr; a book without words logs an error and is kept (every lookup then misses).
std::shared_ptr<core::LangBook> Parse(std::string_view json, std::string_view source);

// Loads the book "Books/" + path through BooksCore; nullptr (logged by BooksCore) when it is missing
// or unreadable.
std::shared_ptr<core::LangBook> Load(std::string_view path = kBookPath);

// Start-up: loads the book, hands it to LangConvertFunc and installs the lookup (LangConvertFunc::Init).
// The language itself is set by the caller from the settings record (LangConvertFunc::SetLanguage).
void Install();

}  // namespace game::LangBookLoader
