/*
 * Finds a key's entry and picks one language's text from it, handing out pointers into the book
 * rather than copies.
 */
#include "core/lang/LangBook.h"

namespace core {

const std::string* WordsHolder::For(ELanguage language) const {
  const std::optional<std::string>* text = nullptr;
  switch (language) {
    case ELanguage::English:
      text = &Eng;
      break;
    case ELanguage::Russian:
      text = &Rus;
      break;
    case ELanguage::Spanish:
      text = &Spa;
      break;
  }
  // An unknown language leaves text null and a missing translation leaves the optional empty; both
  // give nullptr. A text that is present but empty is still returned.
  return text != nullptr && text->has_value() ? &**text : nullptr;
}

std::string WordsHolder::ToString() const { return "Ru: " + Rus.value_or("") + ", En: " + Eng.value_or(""); }

const WordsHolder* LangBook::Find(const std::string& key) const {
  auto it = Words.find(key);
  return it == Words.end() ? nullptr : &it->second;
}

}  // namespace core
