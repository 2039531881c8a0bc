#pragma once
// The member-description facility. A described type lists its members once, in declaration order:
//
//   struct MoneyPrefs_v1 : core::BasePrefs {
//     SafeInt Coins;
//     std::map<EWeapon, int> Ammo;
//     static void Describe(engine::meta::Members<MoneyPrefs_v1>& m) {
//       m.Base<core::BasePrefs>();                       // the base's members, first
//       m.Field("Coins", &MoneyPrefs_v1::Coins).Stored("c");
//       m.Field("Ammo", &MoneyPrefs_v1::Ammo).CsvIgnore();
//     }
//   };
//
// A type that cannot carry a static Describe (a library type) specialises engine::meta::External<T>
// with the same static Describe. engine::meta::TypeOf<T>() answers the type's descriptor (TypeInfo.h).
//
// Supported member types: bool, every integer width, float, double, std::string, enumerations
// (names from DL_ENUM_NAMES, EnumNames.h), LocalDateTime, engine::meta::Json, std::vector<T>,
// std::map / std::unordered_map with text, integer or enumeration keys, std::optional<T> (so
// std::optional<std::string> is "optional text": null differs from ""), nested described types, and
// value types with two hooks found by argument-dependent lookup:
//   void MetaToJson(engine::meta::Json& out, const SafeInt& value);
//   void MetaFromJson(const engine::meta::Json& in, SafeInt& value);   // throw on a bad value
// Only these hooks' definitions need the JSON library's full header. A value type that refers to other
// objects of its template (engine::ChildRef) also has
//   void MetaResolve(ChildRef<T>& value, engine::Component& owner);   // after the tree is built
//
// Template components (engine/scene/DescribedFields.h) write one line per field:
//   m.Field("speed", &Walker::speed);                        // plain member
//   m.Field("mass", &Rigidbody::_mass).Set(&Rigidbody::SetMass);   // read, then the checking setter
//   m.Inline(&MeshRenderer::material);                       // a nested described member's fields at this
//   level
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/meta/EnumNames.h"
#include "engine/meta/LocalDateTime.h"
#include "engine/meta/TypeInfo.h"

namespace engine::meta {

template <class T>
class Members;

// Specialise for types that cannot have a static Describe member.
template <class T>
struct External;

template <class T>
const TypeInfo& TypeOf();

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

template <class T>
concept HasDescribe = requires(Members<T>& m) {
  T::Describe(m);
};
template <class T>
concept HasExternal = requires(Members<T>& m) {
  External<T>::Describe(m);
};
template <class T>
concept HasResolveHook = requires(T& v, Component& owner) {
  MetaResolve(v, owner);
};
template <class T>
concept HasJsonHooks = requires(const T& c, T& v, Json& out, const Json& in) {
  MetaToJson(out, c);
  MetaFromJson(in, v);
};

// Built-in descriptors that live in TypeInfo.cpp.
const TypeInfo& JsonTypeInfo();
const TypeInfo& DateTimeTypeInfo();
const TypeInfo& StringTypeInfo();

template <class T>
void SetConstruction(TypeInfo& t) {
  if constexpr (std::is_default_constructible_v<T>) {
    t.create = []() -> void* { return new T(); };
    t.destroy = [](void* p) { delete static_cast<T*>(p); };
  }
  if constexpr (std::is_copy_assignable_v<T>) {
    t.assign = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
  }
}

template <class T>
void SetInteger(TypeInfo& t) {
  t.intBytes = sizeof(T);
  t.isSigned = std::is_signed_v<T>;
  t.getInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
  t.setInt = [](void* p, std::int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
}

template <class T>
constexpr const char* IntegerName() {
  constexpr bool s = std::is_signed_v<T>;
  switch (sizeof(T)) {
    case 1:
      return s ? "SByte" : "Byte";
    case 2:
      return s ? "Int16" : "UInt16";
    case 4:
      return s ? "Int32" : "UInt32";
    default:
      return s ? "Int64" : "UInt64";
  }
}

template <class T>
TypeInfo MakeTypeInfo() {
  TypeInfo t;
  t.id = &typeid(T);
  SetConstruction<T>(t);
  if constexpr (HasResolveHook<T>)
    t.resolve = [](void* p, Component& owner) { MetaResolve(*static_cast<T*>(p), owner); };
  if constexpr (requires { typename T::MetaBase; }) {
    using B = typename T::MetaBase;
    t.baseId = &typeid(B);
    t.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
  }
  if constexpr (std::is_same_v<T, bool>) {
    t.kind = Kind::Bool;
    t.fixedName = "Boolean";
    t.getInt = [](const void* p) -> std::int64_t { return *static_cast<const bool*>(p) ? 1 : 0; };
    t.setInt = [](void* p, std::int64_t v) { *static_cast<bool*>(p) = v != 0; };
  } else if constexpr (std::is_integral_v<T>) {
    t.kind = Kind::Int;
    t.fixedName = IntegerName<T>();
    SetInteger<T>(t);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    t.kind = std::is_same_v<T, float> ? Kind::Float : Kind::Double;
    t.fixedName = std::is_same_v<T, float> ? "Single" : "Double";
    t.getReal = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
    t.setReal = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    t.kind = Kind::Enum;
    t.intBytes = sizeof(U);
    t.isSigned = std::is_signed_v<U>;
    t.getInt = [](const void* p) { return static_cast<std::int64_t>(*static_cast<const T*>(p)); };
    t.setInt = [](void* p, std::int64_t v) { *static_cast<T*>(p) = static_cast<T>(static_cast<U>(v)); };
    if constexpr (NamedEnum<T>) t.enumTable = []() -> const EnumTable* { return &EnumTableOf<T>(); };
  } else if constexpr (HasJsonHooks<T>) {
    t.kind = Kind::Custom;
    t.toJson = [](const void* p, Json& out) { MetaToJson(out, *static_cast<const T*>(p)); };
    t.fromJson = [](void* p, const Json& in) { MetaFromJson(in, *static_cast<T*>(p)); };
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    t.kind = Kind::List;
    t.element = []() -> const TypeInfo* { return &TypeOf<E>(); };
    t.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
    t.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    t.clear = [](void* p) { static_cast<T*>(p)->clear(); };
    t.append = [](void* p) -> void* { return &static_cast<T*>(p)->emplace_back(); };
  } else if constexpr (IsOptional<T>::value) {
    using E = typename T::value_type;
    t.kind = Kind::Optional;
    t.element = []() -> const TypeInfo* { return &TypeOf<E>(); };
    t.size = [](const void* p) -> std::size_t { return static_cast<const T*>(p)->has_value() ? 1 : 0; };
    t.at = [](void* p, std::size_t) -> void* { return &**static_cast<T*>(p); };
    t.clear = [](void* p) { static_cast<T*>(p)->reset(); };
    t.append = [](void* p) -> void* { return &static_cast<T*>(p)->emplace(); };
  } else if constexpr (IsMap<T>::value) {
    using K = typename T::key_type;
    using V = typename T::mapped_type;
    static_assert(std::is_same_v<K, std::string> || std::is_integral_v<K> || std::is_enum_v<K>,
                  "map keys must be text, integers or enumerations");
    t.kind = Kind::Map;
    t.key = []() -> const TypeInfo* { return &TypeOf<K>(); };
    t.element = []() -> const TypeInfo* { return &TypeOf<V>(); };
    t.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
    t.clear = [](void* p) { static_cast<T*>(p)->clear(); };
    t.forEach = [](const void* p, const std::function<void(const void*, const void*)>& fn) {
      for (const auto& [k, v] : *static_cast<const T*>(p)) fn(&k, &v);
    };
    t.insert = [](void* p, const void* k) -> void* {
      return &(*static_cast<T*>(p))[*static_cast<const K*>(k)];
    };
  } else if constexpr (HasDescribe<T> || HasExternal<T>) {
    t.kind = Kind::Object;
    t.members = []() -> const std::vector<MemberInfo>& {
      static const std::vector<MemberInfo> list = [] {
        std::vector<MemberInfo> out;
        Members<T> m(out);
        if constexpr (HasDescribe<T>) {
          T::Describe(m);
        } else {
          External<T>::Describe(m);
        }
        return out;
      }();
      return list;
    };
  } else {
    static_assert(sizeof(T) == 0,
                  "type is not describable: give it a static Describe, MetaToJson/MetaFromJson "
                  "hooks, or an engine::meta::External specialisation");
  }
  return t;
}

}  // namespace detail

// The descriptor of T, built on first use.
template <class T>
const TypeInfo& TypeOf() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, std::string>) {
    return detail::StringTypeInfo();
  } else if constexpr (std::is_same_v<U, LocalDateTime>) {
    return detail::DateTimeTypeInfo();
  } else if constexpr (std::is_same_v<U, Json>) {
    return detail::JsonTypeInfo();
  } else {
    static const TypeInfo info = detail::MakeTypeInfo<U>();
    return info;
  }
}

// The builder handed to Describe. Members are listed in declaration order.
template <class T>
class Members {
 public:
  explicit Members(std::vector<MemberInfo>& out) : _out(out) {}

  // Chained settings of the member just added.
  class FieldRef {
   public:
    FieldRef(std::vector<MemberInfo>& list, std::size_t index) : _list(list), _index(index) {}
    // Written and read in JSON under `name` instead of the code name.
    FieldRef& Stored(std::string name) {
      _list[_index].StoredName = std::move(name);
      return *this;
    }
    FieldRef& JsonIgnore() { return Flag(kJsonIgnore); }
    FieldRef& CsvIgnore() { return Flag(kCsvIgnore); }
    FieldRef& MayBeMissing() { return Flag(kMayBeMissing); }
    FieldRef& Flag(MemberFlag f) {
      _list[_index].Flags |= f;
      return *this;
    }
    // Values read from JSON go through `setter` (which may check them and throw), not straight into
    // the member; the member is still what is written out. The setter takes the member's type.
    template <class C, class S>
    FieldRef& Set(void (C::*setter)(S)) {
      static_assert(std::is_base_of_v<C, T>, "the setter must be one of the described type");
      using V = std::remove_cvref_t<S>;
      if (_list[_index].Type != &TypeOf<V>())
        throw std::logic_error("setter of another type than the member");
      _list[_index].Setter = [setter](void* object, const void* value) {
        (static_cast<T*>(object)->*setter)(*static_cast<const V*>(value));
      };
      _list[_index].Flags |= kCsvIgnore;
      return *this;
    }

   private:
    std::vector<MemberInfo>& _list;
    std::size_t _index;
  };

  template <class M>
  FieldRef Field(std::string name, M T::*member) {
    MemberInfo info;
    info.Name = std::move(name);
    info.Type = &TypeOf<M>();
    info.Access = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
    _out.push_back(std::move(info));
    return FieldRef(_out, _out.size() - 1);
  }

  // Adds the members of the described base B (at this position in the list).
  template <class B>
  void Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>() needs a base class of the described type");
    Splice<B>([](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); });
  }

  // Adds the members of the described member `member` as if they were T's own (a group of fields kept
  // in one struct but written flat in the template).
  template <class M>
  void Inline(M T::*member) {
    Splice<M>([member](void* object) -> void* { return &(static_cast<T*>(object)->*member); });
  }

 private:
  template <class B, class Outer>
  void Splice(Outer outer) {
    for (const MemberInfo& inner : TypeOf<B>().Members()) {
      MemberInfo info = inner;
      info.Access = [access = inner.Access, outer](void* object) -> void* { return access(outer(object)); };
      if (inner.Setter) {
        info.Setter = [set = inner.Setter, outer](void* object, const void* value) {
          set(outer(object), value);
        };
      }
      _out.push_back(std::move(info));
    }
  }

  std::vector<MemberInfo>& _out;
};

}  // namespace engine::meta
