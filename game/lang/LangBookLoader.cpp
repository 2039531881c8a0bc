/*
 * Turns localisation JSON into a shared LangBook and hands it to the language lookup at start-up.
 * Parse takes text in memory and Load a book path; both finish in Checked, so a failed read
 * becomes nullptr and a book without words is logged but kept.
 */
#include "game/lang/LangBookLoader.h"

#include "core/books/BooksCore.h"
#include "core/lang/LangConvertFunc.h"
#include "core/serialization/Parser.h"
#include "engine/base/Log.h"
#include "game/lang/LangBookMeta.h"

namespace game::LangBookLoader {
namespace {

std::shared_ptr<core::LangBook> Checked(std::optional<core::LangBook> book, std::string_view source) {
  if (!book) return nullptr;
  if (book->Words.empty()) engine::Log::Error(std::string(source) + ": the localisation book has no words");
  return std::make_shared<core::LangBook>(std::move(*book));
}

}  // namespace

std::shared_ptr<core::LangBook> Parse(std::string_view json, std::string_view source) {
  std::string error;
  auto book = core::Parser::TryDeserialize<core::LangBook>(json, &error);
  if (!book) {
    // The parser's reason is added when it gave one: source "a.json" and error "x" log "a.json:
    // the localisation book cannot be read: x".
    engine::Log::Error(std::string(source) + ": the localisation book cannot be read" +
                       (error.empty() ? std::string() : ": " + error));
    return nullptr;
  }
  return Checked(std::move(book), source);
}

std::shared_ptr<core::LangBook> Load(std::string_view path) {
  const std::string bookPath(path);
  return Checked(core::BooksCore::TryGetBookFromJson<core::LangBook>(bookPath),
                 std::string(core::BooksCore::kRoot) + bookPath);
}

void Install() {
  core::LangConvertFunc::SetBook(Load());
  core::LangConvertFunc::Init();
}

}  // namespace game::LangBookLoader
