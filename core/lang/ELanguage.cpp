/*
 * Names a language value; LangConvertFunc also uses the nullptr answer as its test for an unknown
 * language.
 */
#include "core/lang/ELanguage.h"

namespace core {

const char* ELanguageName(ELanguage language) {
  switch (language) {
    case ELanguage::English:
      return "English";
    case ELanguage::Russian:
      return "Russian";
    case ELanguage::Spanish:
      return "Spanish";
  }
  return nullptr;
}

}  // namespace core
