#pragma once
// The game's conversion of a language key to text: looks the key up in the localisation book and
// takes the text of the current language. The book and the language are given from outside (the
// game loads the book; the settings record holds the language). Main thread only.
#include <memory>
#include <string>

#include "core/lang/ELanguage.h"
#include "core/lang/LangBook.h"

namespace core {

class LangConvertFunc {
 public:
  // Logs "INIT LANG" and installs Localized as LangConverter's function unless one is installed.
  // Called first in the one-time initialisation of the game.
  static void Init();

  // 1. empty key -> " "; 2. no entry -> logs the error "Not finded key: " + key and answers
  // "Not finded: " + key; 3. a language outside ELanguage -> "Not finded: " + key (no log);
  // 4. the entry has no text (or an empty one) in the language -> " ".
  static std::string Localized(const std::string& key);

  // The book to look keys up in; may be replaced at any time. Without a book every key is missing.
  static void SetBook(std::shared_ptr<const LangBook> book);
  static std::shared_ptr<const LangBook> Book();

  // The current language; read at every lookup. Setting a different value tells the language-change
  // listeners (LangConverter::SubscribeLanguageChanged). Any integer is accepted (a stored value may
  // be out of range); English until set.
  static void SetLanguage(ELanguage language);
  static ELanguage Language();
  // No book and English, without telling the listeners (part of the state reset).
  static void Reset();
};

}  // namespace core
