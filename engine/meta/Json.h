#pragma once
// JSON conversion of described values (TypeInfo.h), with the game's stored-text conventions:
// enumerations as integers, maps as objects with text keys (enumeration keys as member names),
// empty optionals as null, LocalDateTime as ISO 8601 text, floats in their shortest round-trip form.
// Reading also takes an enumeration member name in place of its integer. Reading sets the members
// found in the JSON; missing members keep their values, unknown ones are
// skipped, and a stored collection replaces the one in the target.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/meta/TypeInfo.h"

namespace engine::meta {

// A JSON value that does not fit the target type. Path names the member ("Tasks[2].Count").
class JsonError : public std::runtime_error {
 public:
  JsonError(std::string path, std::string detail);
  const std::string& Path() const { return _path; }
  const std::string& Detail() const { return _detail; }

 private:
  std::string _path;
  std::string _detail;
};

void ToJson(const TypeInfo& type, const void* value, Json& out);
// The JSON text of a described value, written straight from the descriptors without building the
// document: the same text as ToJson followed by a dump (compact for `indent` < 0, else each member
// and element on its own line, indented by `indent` spaces; invalid UTF-8 replaced).
std::string ToJsonText(const TypeInfo& type, const void* value, int indent);
// Throws JsonError; the target may then be partly set.
void FromJson(const TypeInfo& type, void* value, const Json& in);

// Reads hand-written design data (a template's component, a nested value of it) into `value`: every
// key of an object must name a member (code or stored name, exact case) or be one of `skipKeys` (top
// level only); a described type whose members are all numbers may be written as a list of them
// ([x, y, z]); members with a setter get their value through it. Reading goes on past a bad value:
// each problem is added to `errors` with its path as written ("points[2].x", "sped": "unknown field"),
// and everything read well keeps its value.
void ReadDesignData(const TypeInfo& type, void* value, const Json& in, std::vector<JsonError>& errors,
                    std::span<const std::string_view> skipKeys = {});
// Resolves the references (MetaResolve hooks, such as child paths) inside `value`, held by `owner`,
// once the owner's object tree is complete. A broken reference is added to `errors` with its path.
void ResolveReferences(const TypeInfo& type, void* value, Component& owner, std::vector<JsonError>& errors);

// Paths of the members of `type` that `in` lacks (recursively into nested objects, list elements
// and map values), leaving out ignored members, members marked kMayBeMissing and optionals. For
// checking authored design data.
std::vector<std::string> MissingMembers(const TypeInfo& type, const Json& in);

// Paths of the keys of `in` that name no member of `type` (FromJson skips them), recursively like
// MissingMembers. For checking authored design data: a misspelt key shows here.
std::vector<std::string> UnknownMembers(const TypeInfo& type, const Json& in);

// The shortest text that reads back as the same float ("0.7", "1e-07"), and that form as a JSON
// number (a double equal to the decimal text, so it prints the same).
std::string ShortestText(float value);
std::string ShortestText(double value);

// The key text of a map key given as a value of its type, and back (throws JsonError).
std::string KeyToText(const TypeInfo& keyType, const void* key);
void KeyFromText(const TypeInfo& keyType, void* key, const std::string& text);

template <class T>
const TypeInfo& TypeOf();

template <class T>
void ToJson(const T& value, Json& out) {
  ToJson(TypeOf<T>(), &value, out);
}
template <class T>
void FromJson(const Json& in, T& value) {
  FromJson(TypeOf<T>(), &value, in);
}

}  // namespace engine::meta
