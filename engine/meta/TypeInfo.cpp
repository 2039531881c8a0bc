/*
 * Answers name and member queries on type descriptors and builds the built-in descriptors for
 * text, local date-times and raw JSON. Display names are put together by recursion through element
 * and key descriptors, ending at a fixed name or a demangled C++ name. Member lookups go through
 * one accessor that gives an empty list for kinds without members, so callers need no null check.
 */
#include "engine/meta/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/meta/LocalDateTime.h"

namespace engine::meta {

namespace {

const std::vector<MemberInfo>& NoMembers() {
  static const std::vector<MemberInfo> none;
  return none;
}

}  // namespace

// "game::data::WeaponParams" -> "WeaponParams" (qualifiers inside template arguments are kept).
std::string ShortTypeName(const std::type_info& id) {
  int status = 0;
  // The demangler returns a malloc'd buffer, or null on failure, when the raw type name stands in;
  // free accepts both.
  char* raw = abi::__cxa_demangle(id.name(), nullptr, nullptr, &status);
  std::string full = status == 0 && raw ? raw : id.name();
  std::free(raw);
  int depth = 0;
  std::size_t start = 0;
  // Only a "::" outside brackets moves the start: "std::vector<game::A>" gives "vector<game::A>",
  // since depth is 1 at the inner one.
  for (std::size_t i = 0; i + 1 < full.size(); ++i) {
    char c = full[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && c == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

std::string TypeInfo::Name() const {
  if (fixedName) return fixedName;
  switch (kind) {
    case Kind::List:
      return "List<" + Element().Name() + ">";
    case Kind::Map:
      return "Dictionary<" + Key().Name() + "," + Element().Name() + ">";
    case Kind::Optional:
      return "Nullable<" + Element().Name() + ">";
    default:
      return id ? ShortTypeName(*id) : std::string("?");
  }
}

const std::vector<MemberInfo>& TypeInfo::Members() const {
  return kind == Kind::Object && members ? members() : NoMembers();
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const {
  for (const MemberInfo& m : Members()) {
    if (m.Name == name) return &m;
  }
  // A second pass, so a code name wins over another member's equal stored name whatever their
  // order.
  for (const MemberInfo& m : Members()) {
    if (!m.StoredName.empty() && m.StoredName == name) return &m;
  }
  return nullptr;
}

namespace detail {

const TypeInfo& StringTypeInfo() {
  // Built once, on the first call; later calls return the same object, so its address can be kept.
  static const TypeInfo info = [] {
    TypeInfo t;
    t.kind = Kind::String;
    t.id = &typeid(std::string);
    t.fixedName = "String";
    // The value comes from new and must be released through destroy, which restores the real type
    // behind the void pointer.
    t.create = []() -> void* { return new std::string(); };
    t.destroy = [](void* p) { delete static_cast<std::string*>(p); };
    t.assign = [](void* d, const void* s) {
      *static_cast<std::string*>(d) = *static_cast<const std::string*>(s);
    };
    return t;
  }();
  return info;
}

const TypeInfo& DateTimeTypeInfo() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.kind = Kind::DateTime;
    t.id = &typeid(LocalDateTime);
    t.fixedName = "DateTime";
    t.create = []() -> void* { return new LocalDateTime(); };
    t.destroy = [](void* p) { delete static_cast<LocalDateTime*>(p); };
    t.assign = [](void* d, const void* s) {
      *static_cast<LocalDateTime*>(d) = *static_cast<const LocalDateTime*>(s);
    };
    return t;
  }();
  return info;
}

const TypeInfo& JsonTypeInfo() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.kind = Kind::Json;
    t.id = &typeid(Json);
    t.fixedName = "JToken";
    t.create = []() -> void* { return new Json(); };
    t.destroy = [](void* p) { delete static_cast<Json*>(p); };
    t.assign = [](void* d, const void* s) { *static_cast<Json*>(d) = *static_cast<const Json*>(s); };
    return t;
  }();
  return info;
}

}  // namespace detail

}  // namespace engine::meta
