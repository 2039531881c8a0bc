#pragma once
// Member descriptions of the localisation book, so that it is read like every other book (BooksCore,
// Parser): {"Words": {key: {"Eng": text, "Rus": text, "Spa": text}}}, each text optional.
// Include where the book is read or written (the loader, the game's Books holder).
#include "core/lang/LangBook.h"
#include "engine/meta/Members.h"

namespace engine::meta {

template <>
struct External<core::WordsHolder> {
  static void Describe(Members<core::WordsHolder>& m) {
    m.Field("Eng", &core::WordsHolder::Eng);
    m.Field("Rus", &core::WordsHolder::Rus);
    m.Field("Spa", &core::WordsHolder::Spa);
  }
};

template <>
struct External<core::LangBook> {
  static void Describe(Members<core::LangBook>& m) { m.Field("Words", &core::LangBook::Words); }
};

}  // namespace engine::meta
