#pragma once
// The JSON writer and reader through which every stored or packaged structured text goes
// (preference records, the cloud pack text, books). Conventions are those of engine/meta/Json.h:
// enumerations as integers, enumeration map keys as member names, empty optionals as null,
// LocalDateTime as ISO 8601 with fractional seconds and offset, floats in shortest round-trip form.
// Stateless; callable from anywhere.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/meta/Members.h"

namespace core {

// Malformed JSON, or JSON that does not fit the target type. what() names the member.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Parser {
 public:
  // The JSON text of a described value; `format` true gives indented text (each member on its own
  // line), false gives compact text without white space.
  static std::string Serialize(const engine::meta::TypeInfo& type, const void* obj, bool format);
  template <class T>
  static std::string Serialize(const T& obj, bool format = false) {
    return Serialize(engine::meta::TypeOf<T>(), &obj, format);
  }

  // Reads `input` into `target` (normally a freshly constructed value of `type`): members found in
  // the text are set, missing ones keep their values, unknown ones are skipped. Answers false for an
  // empty (or all white-space, or "null") text and leaves the target alone. Throws ParseError.
  static bool DeserializeInto(std::string_view input, const engine::meta::TypeInfo& type, void* target);

  // A new T read from `input`; nothing for an empty text. Throws ParseError on malformed text.
  template <class T>
  static std::optional<T> Deserialize(std::string_view input) {
    std::optional<T> out(std::in_place);
    if (!DeserializeInto(input, engine::meta::TypeOf<T>(), &*out)) out.reset();
    return out;
  }

  // As Deserialize, but never throws: nothing on empty or malformed text; the reason goes to `error`.
  template <class T>
  static std::optional<T> TryDeserialize(std::string_view input, std::string* error = nullptr) {
    try {
      return Deserialize<T>(input);
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }

  // Raw JSON text in and out, for callers that inspect a document before reading it.
  static std::string Dump(const engine::meta::Json& json, bool format);
  // Throws ParseError; an empty text gives null.
  static engine::meta::Json ParseJson(std::string_view input);
};

}  // namespace core
