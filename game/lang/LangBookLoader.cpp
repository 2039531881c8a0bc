#include "game/lang/LangBookLoader.h"

#include <nlohmann/json.hpp>

#include <string>

#include "core/lang/LangConvertFunc.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"

namespace game::LangBookLoader {
namespace {

using Json = nlohmann::json;

// Reads one language's text of an entry; false (after logging) when it is not a text.
bool ReadText(const Json& entry, const char* field, std::optional<std::string>& out, std::string_view source,
              const std::string& key) {
  auto it = entry.find(field);
  if (it == entry.end() || it->is_null()) return true;
  if (!it->is_string()) {
    engine::Log::Error(std::string(source) + ": Words." + key + "." + field + " is not a text");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::shared_ptr<core::LangBook> Parse(std::string_view json, std::string_view source) {
  Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) {
    engine::Log::Error(std::string(source) + ": the localisation book is not valid JSON");
    return nullptr;
  }
  auto words = root.is_object() ? root.find("Words") : root.end();
  if (!root.is_object() || words == root.end() || !words->is_object()) {
    engine::Log::Error(std::string(source) + ": the localisation book has no \"Words\" object");
    return nullptr;
  }
  auto book = std::make_shared<core::LangBook>();
  book->Words.reserve(words->size());
  for (const auto& [key, entry] : words->items()) {
    if (!entry.is_object()) {
      engine::Log::Error(std::string(source) + ": Words." + key + " is not an object");
      continue;
    }
    core::WordsHolder holder;
    ReadText(entry, "Eng", holder.Eng, source, key);
    ReadText(entry, "Rus", holder.Rus, source, key);
    ReadText(entry, "Spa", holder.Spa, source, key);
    book->Words.emplace(key, std::move(holder));
  }
  return book;
}

std::shared_ptr<core::LangBook> Load(std::string_view path) {
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("Localisation book not found: " + std::string(path));
    return nullptr;
  }
  return Parse(*text, path);
}

void Install() {
  core::LangConvertFunc::SetBook(Load());
  core::LangConvertFunc::Init();
}

}  // namespace game::LangBookLoader
