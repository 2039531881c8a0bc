#pragma once
// The localisation book: for every language key, its texts in the three languages.
// Read from the packaged JSON text "Books/Localization/Localization":
//   {"Words": {"Ok": {"Eng": "OK", "Rus": "ОК", "Spa": "Vale"}, ...}}
#include <optional>
#include <string>
#include <unordered_map>

#include "core/lang/ELanguage.h"

namespace core {

// The texts of one key; any of them may be missing.
struct WordsHolder {
  std::optional<std::string> Eng;
  std::optional<std::string> Rus;
  std::optional<std::string> Spa;

  // The text for a language; nullptr when the text is missing or the language is not one of ours.
  const std::string* For(ELanguage language) const;
  // "Ru: {0}, En: {1}" filled with Rus and Eng (a missing text shows as nothing).
  std::string ToString() const;
};

struct LangBook {
  std::unordered_map<std::string, WordsHolder> Words;

  // The entry of a key; nullptr when the book has none.
  const WordsHolder* Find(const std::string& key) const;
};

}  // namespace core
