/*
 * Answers language keys from one shared state, the book and the current language. Init puts
 * Localized behind LangConverter, through which the bound texts ask. SetLanguage updates the state
 * and has LangConverter call the listeners, whose lookups come back here; replacing the book
 * notifies nobody.
 */
#include "core/lang/LangConvertFunc.h"

#include "core/lang/LangConverter.h"
#include "engine/base/Log.h"

namespace core {
namespace {

struct State {
  std::shared_ptr<const LangBook> book;
  ELanguage language = ELanguage::English;
};

State& Current() {
  // Not destroyed at exit, so lookups made during static destruction still find it.
  static State* state = new State();
  return *state;
}

bool IsKnown(ELanguage language) { return ELanguageName(language) != nullptr; }

}  // namespace

void LangConvertFunc::Init() {
  engine::Log::Info("INIT LANG");
  auto& func = LangConverter::LocalizeFunc();
  // A function installed earlier is kept.
  if (!func) func = &LangConvertFunc::Localized;
}

std::string LangConvertFunc::Localized(const std::string& key) {
  if (key.empty()) return " ";
  const State& state = Current();
  const WordsHolder* words = state.book ? state.book->Find(key) : nullptr;
  if (words == nullptr) {
    engine::Log::Error("Not finded key: " + key);
    return "Not finded: " + key;
  }
  // Tested after the entry lookup, so a missing key is logged whatever the language.
  if (!IsKnown(state.language)) return "Not finded: " + key;
  const std::string* text = words->For(state.language);
  return text != nullptr && !text->empty() ? *text : std::string(" ");
}

void LangConvertFunc::SetBook(std::shared_ptr<const LangBook> book) { Current().book = std::move(book); }

std::shared_ptr<const LangBook> LangConvertFunc::Book() { return Current().book; }

void LangConvertFunc::SetLanguage(ELanguage language) {
  State& state = Current();
  if (state.language == language) return;
  // Stored before notifying, because listeners look their texts up again and must get the new
  // language.
  state.language = language;
  LangConverter::NotifyLanguageChanged();
}

ELanguage LangConvertFunc::Language() { return Current().language; }

void LangConvertFunc::Reset() { Current() = State{}; }

}  // namespace core
