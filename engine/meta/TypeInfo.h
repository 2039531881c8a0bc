#pragma once
// Run-time descriptions of the types the game stores, reads and binds: one descriptor per C++ type,
// built on first use by engine::meta::TypeOf<T>() (Members.h) and kept for the life of the process.
// The JSON conversion (Json.h), the tabular serializers, the binding components and the template
// loader all walk these descriptors; nothing here needs the JSON library's full header.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {
class Component;
}

namespace engine::meta {

// The JSON value type of the game's stored text: an object keeps its members in written order.
using Json = nlohmann::ordered_json;

struct EnumTable;
struct TypeInfo;

enum class Kind : std::uint8_t {
  Bool,
  Int,       // any integer width; intBytes and isSigned tell which
  Float,     // float
  Double,    // double
  String,    // std::string
  Enum,      // any enumeration; written as its integer
  DateTime,  // LocalDateTime
  Json,      // a raw JSON value (engine::meta::Json), kept as written
  List,      // std::vector<E>
  Map,       // std::map / std::unordered_map<K, V> with text, integer or enumeration keys
  Optional,  // std::optional<E>; null when empty
  Object,    // a described type (static Describe, or meta::External<T>)
  Custom,    // a value type with its own JSON hooks (MetaToJson / MetaFromJson)
};

// Member flags.
enum MemberFlag : unsigned {
  kNone = 0,
  kJsonIgnore = 1u << 0,    // not written or read by the JSON conversion
  kCsvIgnore = 1u << 1,     // left out by both tabular serializers
  kMayBeMissing = 1u << 2,  // design data (books) may leave it out without an error
};

// One member of a described type.
struct MemberInfo {
  std::string Name;        // the member's name in code
  std::string StoredName;  // explicit JSON name; empty when the member is stored under Name
  unsigned Flags = kNone;
  const TypeInfo* Type = nullptr;
  // The member inside an object of the described type (object given by pointer, never null).
  std::function<void*(void*)> Access;
  // A checking setter (Members::FieldRef::Set): when present, a value read from JSON is read into a
  // copy of the member and handed to it instead of being written in place. `value` is of Type.
  std::function<void(void* object, const void* value)> Setter;

  const std::string& JsonName() const { return StoredName.empty() ? Name : StoredName; }
  bool Has(MemberFlag f) const { return (Flags & f) != 0; }
  void* Get(void* object) const { return Access(object); }
  const void* Get(const void* object) const { return Access(const_cast<void*>(object)); }
  // The member's value as JSON / set from JSON (throws JsonError on a value of the wrong shape).
  // Defined in Json.cpp.
  void ToJson(const void* object, Json& out) const;
  void FromJson(void* object, const Json& in) const;
};

// The descriptor of one C++ type. Function pointers are set only for the kinds that use them.
struct TypeInfo {
  Kind kind = Kind::Object;
  const std::type_info* id = nullptr;
  const char* fixedName = nullptr;  // display name of built-in types ("Int32", "Single", "String")

  // Int and Enum: the integer width of the value (or of the enumeration's underlying type).
  std::uint8_t intBytes = 0;
  bool isSigned = true;
  // Int and Enum: read and write as 64 bits (unsigned values bit-cast). Bool uses them too (0 / 1).
  std::int64_t (*getInt)(const void*) = nullptr;
  void (*setInt)(void*, std::int64_t) = nullptr;
  // Float and Double.
  double (*getReal)(const void*) = nullptr;
  void (*setReal)(void*, double) = nullptr;
  // Enum: the name table, or null when the enumeration has none.
  const EnumTable* (*enumTable)() = nullptr;

  // A default-constructed value on the heap and its release (null when not default-constructible).
  void* (*create)() = nullptr;
  void (*destroy)(void*) = nullptr;
  // Copies one value over another of this type (null when not copy-assignable).
  void (*assign)(void* dst, const void* src) = nullptr;

  // List and Optional: the element type. Map: the value type.
  const TypeInfo* (*element)() = nullptr;
  // Map: the key type.
  const TypeInfo* (*key)() = nullptr;
  // List and Optional (an optional is a list of at most one): count, element at, clear, append a
  // default element and answer it.
  std::size_t (*size)(const void*) = nullptr;
  void* (*at)(void*, std::size_t) = nullptr;
  void (*clear)(void*) = nullptr;
  void* (*append)(void*) = nullptr;
  // Map: visit every entry in the map's order; insert (or replace) the entry with the key given as
  // a value of the key type, and answer the value slot.
  void (*forEach)(const void*, const std::function<void(const void* key, const void* value)>&) = nullptr;
  void* (*insert)(void*, const void* key) = nullptr;

  // Object: the members in declaration order (base members first where Describe put them).
  const std::vector<MemberInfo>& (*members)() = nullptr;

  // Custom.
  void (*toJson)(const void*, Json&) = nullptr;
  void (*fromJson)(void*, const Json&) = nullptr;
  // Any kind: a value that refers to other objects of its template (a child by path) and is resolved
  // once the whole object tree is built; `owner` is the component holding it. Throws on a broken
  // reference. Set for types with a MetaResolve(T&, engine::Component&) hook.
  void (*resolve)(void* value, Component& owner) = nullptr;
  // Any kind: the type's declared lookup base (`using MetaBase = B;` in the type) and the cast to it,
  // so a member can be reached as that base without knowing its exact type (the binding components
  // reach every reactive value as its base this way). Null when the type declares none.
  const std::type_info* baseId = nullptr;
  void* (*toBase)(void*) = nullptr;

  // Display name: fixedName, else the type's own name without namespaces ("WeaponParams"),
  // "List<Int32>", "Dictionary<String,Int32>", "Nullable<Int32>".
  std::string Name() const;
  const std::vector<MemberInfo>& Members() const;
  // A member by code name or stored name; null when there is none (or the type is not an object).
  const MemberInfo* FindMember(std::string_view name) const;
  const TypeInfo& Element() const { return *element(); }
  const TypeInfo& Key() const { return *key(); }
  bool IsSimpleNumber() const { return kind == Kind::Int || kind == Kind::Float || kind == Kind::Double; }
};

// A C++ type's name without namespaces ("game::data::WeaponParams" -> "WeaponParams"), for messages.
std::string ShortTypeName(const std::type_info& id);

}  // namespace engine::meta
