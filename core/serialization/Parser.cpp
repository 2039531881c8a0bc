/*
 * Wraps the JSON library so that malformed or unfitting input reaches callers as ParseError.
 * Reading goes from the blank check through CheckNesting to the library's parser, and
 * DeserializeInto then applies the resulting document to a described object.
 */
#include "core/serialization/Parser.h"

#include <nlohmann/json.hpp>

#include "engine/meta/Json.h"

namespace core {

namespace {

// Deeper documents are refused before parsing, so that no recursive walk over them can exhaust
// the stack.
constexpr int kMaxNesting = 200;

bool Blank(std::string_view s) {
  for (char c : s) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return true;
}

// Counts brackets in a flat loop, ignoring those inside strings. 200 open levels pass and the
// 201st throws. Unbalanced closing brackets only lower the count here; the parser rejects them
// afterwards.
void CheckNesting(std::string_view s) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so that \" does not end the string and expose later
        // brackets to the count.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting)
        throw ParseError("JSON nested deeper than " + std::to_string(kMaxNesting) + " levels");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

}  // namespace

std::string Parser::Serialize(const engine::meta::TypeInfo& type, const void* obj, bool format) {
  // An indent of -1 selects the compact form.
  return engine::meta::ToJsonText(type, obj, format ? 2 : -1);
}

std::string Parser::Dump(const engine::meta::Json& json, bool format) {
  // Invalid UTF-8 in a text is replaced rather than failing the whole write.
  return json.dump(format ? 2 : -1, ' ', false, engine::meta::Json::error_handler_t::replace);
}

engine::meta::Json Parser::ParseJson(std::string_view input) {
  if (Blank(input)) return nullptr;
  CheckNesting(input);
  try {
    return engine::meta::Json::parse(input.begin(), input.end());
  } catch (const engine::meta::Json::exception& e) {
    throw ParseError(e.what());
  }
}

bool Parser::DeserializeInto(std::string_view input, const engine::meta::TypeInfo& type, void* target) {
  engine::meta::Json json = ParseJson(input);
  // Blank text and a literal null both arrive here as a null document.
  if (json.is_null()) return false;
  try {
    engine::meta::FromJson(type, target, json);
  } catch (const engine::meta::JsonError& e) {
    throw ParseError(std::string("Cannot read ") + type.Name() + ": " + e.what());
  } catch (const engine::meta::Json::exception& e) {
    throw ParseError(std::string("Cannot read ") + type.Name() + ": " + e.what());
  }
  return true;
}

}  // namespace core
