/*
 * Moves C++ values to and from JSON by walking type descriptors: the walkers switch on a
 * descriptor's kind and recurse into elements and members. Write builds a document while
 * TextWriter produces text directly, so a change to one format needs the same change in the other.
 * Read stops at the first error by throwing JsonError, whose path grows as the exception passes up
 * through the enclosing lists, maps and objects. ReadLenient collects errors and goes on, handing
 * leaf kinds to Read. Audit only compares keys with members, and ResolveIn runs the resolve hooks
 * of a value already in memory.
 */
#include "engine/meta/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/meta/EnumNames.h"
#include "engine/meta/LocalDateTime.h"

namespace engine::meta {

namespace {

// Bounds recursion so that deeply nested input cannot use up the stack. Past it Read throws,
// ReadLenient records an error, and Audit and ResolveIn just stop descending.
constexpr int kMaxDepth = 256;

// An index attaches without a dot: "drops" and "[2]" give "drops[2]", and putting "waves" in front
// of that gives "waves.drops[2]".
std::string JoinPath(const std::string& head, const std::string& tail) {
  if (tail.empty()) return head;
  if (head.empty()) return tail;
  if (tail[0] == '[') return head + tail;
  return head + "." + tail;
}

// The path is left empty because the place is not known here; the callers that walk lists, maps
// and members put their own step in front while the exception passes through them.
[[noreturn]] void Fail(const std::string& detail) { throw JsonError("", detail); }

const char* JsonTypeName(const Json& j) { return j.type_name(); }

// A heap value of a descriptor's type, released on scope exit.
struct Temp {
  const TypeInfo& type;
  void* p;
  // A descriptor without `create` cannot be default-made. Throwing from the constructor means the
  // destructor does not run, so `destroy` is not handed a null pointer.
  explicit Temp(const TypeInfo& t) : type(t), p(t.create ? t.create() : nullptr) {
    if (!p) Fail("cannot construct a " + t.Name());
  }
  ~Temp() { type.destroy(p); }
  Temp(const Temp&) = delete;
  Temp& operator=(const Temp&) = delete;
};

bool FitsInteger(const TypeInfo& t, std::int64_t v) {
  // Eight-byte types are answered first because the shift below would be by 64 bits for an
  // unsigned one, which is undefined. For one byte the code below allows -128..127 signed and
  // 0..255 unsigned.
  if (t.intBytes >= 8) return t.isSigned || v >= 0;
  int bits = t.intBytes * 8;
  if (t.isSigned) {
    std::int64_t lim = std::int64_t{1} << (bits - 1);
    return v >= -lim && v < lim;
  }
  return v >= 0 && v < (std::int64_t{1} << bits);
}

// Reads an integer JSON value into the 64-bit form of an integer or enumeration descriptor.
std::int64_t IntegerFrom(const TypeInfo& t, const Json& in) {
  if (in.is_number_unsigned()) {
    auto u = in.get<std::uint64_t>();
    // The top half of the unsigned range is kept as a negative number with the same bits;
    // WriteInteger casts it back.
    if (!t.isSigned && t.intBytes >= 8) return static_cast<std::int64_t>(u);
    // Without this check the cast below would wrap: 18446744073709551615 would become -1 and pass
    // as a valid signed value.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      Fail("integer out of range");
    auto v = static_cast<std::int64_t>(u);
    if (!FitsInteger(t, v)) Fail("integer out of range: " + std::to_string(u));
    return v;
  }
  if (in.is_number_integer()) {
    auto v = in.get<std::int64_t>();
    if (!FitsInteger(t, v)) Fail("integer out of range: " + std::to_string(v));
    return v;
  }
  if (in.is_number_float()) {
    double d = in.get<double>();
    // Whole numbers written as reals, such as 3.0, are accepted and 3.5 is refused. The limit lies
    // just under 2^63 (about 9.223e18), because casting a double outside the range of the integer
    // is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18) Fail("expected an integer");
    auto v = static_cast<std::int64_t>(d);
    if (!FitsInteger(t, v)) Fail("integer out of range");
    return v;
  }
  Fail(std::string("expected an integer, found ") + JsonTypeName(in));
}

void WriteInteger(const TypeInfo& t, std::int64_t v, Json& out) {
  if (!t.isSigned && t.intBytes >= 8) {
    out = static_cast<std::uint64_t>(v);
  } else {
    out = v;
  }
}

void WriteReal(double v, bool isFloat, Json& out) {
  // JSON has no infinity or NaN, so they become null, and reading null back leaves a plain number
  // as it was.
  if (!std::isfinite(v)) {
    out = nullptr;
    return;
  }
  // Widening 0.1f directly would print 0.10000000149011612; going through the text "0.1" prints
  // 0.1.
  if (isFloat) {
    // The decimal form of the float, then the double nearest to it: prints as the same short text.
    std::string text = ShortestText(static_cast<float>(v));
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    out = d;
  } else {
    out = v;
  }
}

void Write(const TypeInfo& t, const void* v, Json& out);
void Read(const TypeInfo& t, void* v, const Json& in, int depth);

void WriteObject(const TypeInfo& t, const void* v, Json& out) {
  out = Json::object();
  for (const MemberInfo& m : t.Members()) {
    if (m.Has(kJsonIgnore)) continue;
    // Indexing by name creates the entry or reuses one already there, so of two members with the
    // same JSON name the later value stays.
    Write(*m.Type, m.Get(v), out[m.JsonName()]);
  }
}

void Write(const TypeInfo& t, const void* v, Json& out) {
  switch (t.kind) {
    case Kind::Bool:
      out = t.getInt(v) != 0;
      break;
    case Kind::Int:
    // Enumeration values go out as numbers, while enumerations used as map keys go out as member
    // names through KeyToText.
    case Kind::Enum:
      WriteInteger(t, t.getInt(v), out);
      break;
    case Kind::Float:
      WriteReal(t.getReal(v), true, out);
      break;
    case Kind::Double:
      WriteReal(t.getReal(v), false, out);
      break;
    case Kind::String:
      out = *static_cast<const std::string*>(v);
      break;
    case Kind::DateTime:
      out = static_cast<const LocalDateTime*>(v)->ToIso();
      break;
    case Kind::Json:
      out = *static_cast<const Json*>(v);
      break;
    case Kind::List: {
      out = Json::array();
      // The descriptor's `at` takes a mutable pointer; the elements are only read here.
      auto* mv = const_cast<void*>(v);
      std::size_t n = t.size(v);
      const TypeInfo& e = t.Element();
      for (std::size_t i = 0; i < n; ++i) {
        // Add a null placeholder first, then fill it in place, which saves building each element
        // apart and moving it in.
        out.emplace_back();
        Write(e, t.at(mv, i), out.back());
      }
      break;
    }
    case Kind::Optional:
      if (t.size(v) == 0) {
        out = nullptr;
      } else {
        Write(t.Element(), t.at(const_cast<void*>(v), 0), out);
      }
      break;
    case Kind::Map: {
      out = Json::object();
      const TypeInfo& k = t.Key();
      const TypeInfo& e = t.Element();
      t.forEach(v, [&](const void* key, const void* value) { Write(e, value, out[KeyToText(k, key)]); });
      break;
    }
    case Kind::Object:
      WriteObject(t, v, out);
      break;
    case Kind::Custom:
      t.toJson(v, out);
      break;
  }
}

// Raised inside TextWriter for a value whose text only the document gives (an object with two
// members under one JSON name, where the document keeps the first place and the last value).
struct NeedsDocument {};

// Writes the text a dump of the document would give, straight from the descriptors.
class TextWriter {
 public:
  // Appends to the caller's string, which must outlive the writer. A negative indent gives one
  // line without spaces; zero still breaks lines but adds no padding.
  TextWriter(std::string& out, int indent) : _out(out), _indent(indent) {}

  void Value(const TypeInfo& t, const void* v, int level) {
    switch (t.kind) {
      case Kind::Bool:
        _out += t.getInt(v) != 0 ? "true" : "false";
        break;
      case Kind::Int:
      case Kind::Enum:
        if (!t.isSigned && t.intBytes >= 8)
          Number(static_cast<std::uint64_t>(t.getInt(v)));
        else
          Number(t.getInt(v));
        break;
      case Kind::Float:
      case Kind::Double:
        Real(t.getReal(v), t.kind == Kind::Float);
        break;
      case Kind::String:
        String(*static_cast<const std::string*>(v));
        break;
      case Kind::DateTime:
        String(static_cast<const LocalDateTime*>(v)->ToIso());
        break;
      case Kind::Json:
        Dumped(*static_cast<const Json*>(v), level);
        break;
      case Kind::List: {
        auto* mv = const_cast<void*>(v);
        const std::size_t n = t.size(v);
        // An empty list stays on one line, as in the library's own dump.
        if (n == 0) {
          _out += "[]";
          break;
        }
        const TypeInfo& e = t.Element();
        _out += '[';
        for (std::size_t i = 0; i < n; ++i) {
          if (i) _out += ',';
          Newline(level + 1);
          Value(e, t.at(mv, i), level + 1);
        }
        Newline(level);
        _out += ']';
        break;
      }
      case Kind::Optional:
        if (t.size(v) == 0)
          _out += "null";
        else
          Value(t.Element(), t.at(const_cast<void*>(v), 0), level);
        break;
      case Kind::Map: {
        const TypeInfo& k = t.Key();
        const TypeInfo& e = t.Element();
        // Shared by Key and Close: Key puts a comma before every entry but the first, and Close
        // breaks the line only when there was an entry, so an empty map prints as {}.
        bool any = false;
        _out += '{';
        t.forEach(v, [&](const void* key, const void* value) {
          Key(KeyToText(k, key), any, level);
          Value(e, value, level + 1);
        });
        Close('}', any, level);
        break;
      }
      case Kind::Object: {
        const auto& members = t.Members();
        bool any = false;
        _out += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
          const MemberInfo& m = members[i];
          if (m.Has(kJsonIgnore)) continue;
          // Compare with the earlier written members before any text for this one goes out. By the
          // time of the throw `_out` may already hold part of the value, so ToJsonText drops that
          // text and dumps a document instead.
          for (std::size_t j = 0; j < i; ++j)
            if (!members[j].Has(kJsonIgnore) && members[j].JsonName() == m.JsonName()) throw NeedsDocument{};
          Key(m.JsonName(), any, level);
          Value(*m.Type, m.Get(v), level + 1);
        }
        Close('}', any, level);
        break;
      }
      case Kind::Custom: {
        // Custom types can only fill a document, so a small one is built for this value alone.
        Json j;
        t.toJson(v, j);
        Dumped(j, level);
        break;
      }
    }
  }

 private:
  void Newline(int level) {
    if (_indent < 0) return;
    _out += '\n';
    _out.append(static_cast<std::size_t>(level * _indent), ' ');
  }
  void Key(const std::string& name, bool& any, int level) {
    if (any) _out += ',';
    any = true;
    Newline(level + 1);
    String(name);
    _out += _indent < 0 ? ":" : ": ";
  }
  void Close(char c, bool any, int level) {
    if (any) Newline(level);
    _out += c;
  }
  template <class I>
  void Number(I value) {
    // Enough for any 64-bit integer, the longest of which take 20 characters. to_chars adds no
    // terminating zero, so the end comes from the returned pointer.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    _out.append(buf, r.ptr);
  }
  void Real(double v, bool isFloat) {
    if (!std::isfinite(v)) {
      _out += "null";
      return;
    }
    if (isFloat) {  // as WriteReal: the float's shortest text, as the double nearest to it
      std::string text = ShortestText(static_cast<float>(v));
      std::from_chars(text.data(), text.data() + text.size(), v);
    }
    char buf[64];
    // Uses the library's own formatter so that the digits match its dump: 1 prints as 1.0, where
    // std::to_chars would give 1. It sits in the library's internal namespace, so check this call
    // when the library is upgraded.
    char* end = ::nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    _out.append(buf, end);
  }
  void String(std::string_view s) {
    for (unsigned char c : s) {
      // Plain printable ASCII is copied as it stands. Nothing has been appended when the loop
      // finds another character, so the library can write the whole text from the start; invalid
      // UTF-8 is replaced there rather than thrown on.
      if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {  // escapes or UTF-8: the library's rules
        _out += Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
      }
    }
    _out += '"';
    _out += s;
    _out += '"';
  }
  // A value only the library writes (raw JSON, custom types), indented to where it stands.
  void Dumped(const Json& j, int level) {
    std::string text = j.dump(_indent, ' ', false, Json::error_handler_t::replace);
    if (_indent < 0 || level == 0) {
      _out += text;
      return;
    }
    // The library indents as if the value stood at column zero. At level 2 with indent 2, each
    // line after the first needs 4 more spaces.
    const std::string pad(static_cast<std::size_t>(level * _indent), ' ');
    for (char c : text) {  // texts inside hold no raw line breaks: every one starts a line of the value
      _out += c;
      if (c == '\n') _out += pad;
    }
  }

  std::string& _out;
  int _indent;
};

const Json* FindKey(const Json& obj, const std::string& name) {
  // An exact match wins over one that differs in case. The result points into `obj`, and Audit
  // relies on this when it compares addresses.
  auto it = obj.find(name);
  if (it != obj.end()) return &*it;
  // Fall back to a match that ignores ASCII case, as hand-edited data sometimes needs.
  for (auto i = obj.begin(); i != obj.end(); ++i) {
    const std::string& k = i.key();
    if (k.size() != name.size()) continue;
    bool same = true;
    for (std::size_t c = 0; c < k.size() && same; ++c) {
      same =
          std::tolower(static_cast<unsigned char>(k[c])) == std::tolower(static_cast<unsigned char>(name[c]));
    }
    if (same) return &*i;
  }
  return nullptr;
}

// Reads one member: in place, or into a copy handed to the member's setter.
void ReadMember(const MemberInfo& m, void* object, const Json& in, int depth) {
  if (!m.Setter) {
    Read(*m.Type, m.Get(object), in, depth);
    return;
  }
  // The copy starts from the current value, so fields that the JSON leaves out of a nested object
  // reach the setter unchanged. The setter runs only after the whole member has been read without
  // an error.
  Temp copy(*m.Type);
  if (m.Type->assign) m.Type->assign(copy.p, m.Get(object));
  Read(*m.Type, copy.p, in, depth);
  try {
    m.Setter(object, copy.p);
  } catch (const JsonError&) {
    throw;
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

void ReadObject(const TypeInfo& t, void* v, const Json& in, int depth) {
  if (!in.is_object()) Fail(std::string("expected an object, found ") + JsonTypeName(in));
  // Goes through the members rather than the JSON keys: they are set in descriptor order, absent
  // ones keep their value, and unknown keys pass without an error. A failure leaves the members
  // read before it changed.
  for (const MemberInfo& m : t.Members()) {
    if (m.Has(kJsonIgnore)) continue;
    const Json* value = FindKey(in, m.JsonName());
    if (!value) continue;
    try {
      ReadMember(m, v, *value, depth + 1);
    } catch (const JsonError& e) {
      throw JsonError(JoinPath(m.JsonName(), e.Path()), e.Detail());
    }
  }
}

void Read(const TypeInfo& t, void* v, const Json& in, int depth) {
  if (depth > kMaxDepth) Fail("nested too deeply");
  if (in.is_null()) {
    // Null empties what can be empty and leaves plain values as they are.
    switch (t.kind) {
      case Kind::String:
        static_cast<std::string*>(v)->clear();
        return;
      case Kind::Optional:
      case Kind::List:
      case Kind::Map:
        t.clear(v);
        return;
      case Kind::Json:
        *static_cast<Json*>(v) = nullptr;
        return;
      // A custom type decides for itself what null means, so it goes on to its own fromJson below.
      case Kind::Custom:
        break;
      // Numbers, booleans, enumerations, dates and objects keep the value they had.
      default:
        return;
    }
  }
  switch (t.kind) {
    case Kind::Bool:
      if (!in.is_boolean()) Fail(std::string("expected true or false, found ") + JsonTypeName(in));
      t.setInt(v, in.get<bool>() ? 1 : 0);
      break;
    case Kind::Int:
      t.setInt(v, IntegerFrom(t, in));
      break;
    case Kind::Enum:
      // Written as integers; hand-written data may also name the member, or list the names of flags
      // that add up.
      if (in.is_string()) {
        // Accepts a member name and also an integer written as text, such as "2".
        KeyFromText(t, v, in.get<std::string>());
      } else if (in.is_array()) {
        // Each item is read into `v` as scratch space and then added to the bits: names with
        // values 1 and 4 give 5. An empty list gives 0.
        std::int64_t bits = 0;
        for (const Json& item : in) {
          Read(t, v, item, depth + 1);
          bits |= t.getInt(v);
        }
        t.setInt(v, bits);
      } else {
        t.setInt(v, IntegerFrom(t, in));
      }
      break;
    case Kind::Float:
    case Kind::Double: {
      if (!in.is_number()) Fail(std::string("expected a number, found ") + JsonTypeName(in));
      double d = in.get<double>();
      // A float refuses only a number that does not round to a finite float: the largest float
      // written as its shortest text parses to a double a little above FLT_MAX. Halfway between
      // FLT_MAX and the next power of two (and beyond) rounds to infinity.
      constexpr double kFloatOverflow = 0x1.ffffffp127;
      if (t.kind == Kind::Float && std::isfinite(d) && std::fabs(d) >= kFloatOverflow) {
        Fail("number out of range for a float");
      }
      t.setReal(v, d);
      break;
    }
    case Kind::String:
      if (!in.is_string()) Fail(std::string("expected text, found ") + JsonTypeName(in));
      *static_cast<std::string*>(v) = in.get<std::string>();
      break;
    case Kind::DateTime: {
      if (!in.is_string()) Fail(std::string("expected a date and time, found ") + JsonTypeName(in));
      auto parsed = LocalDateTime::ParseIso(in.get_ref<const std::string&>());
      if (!parsed) Fail("not an ISO 8601 date and time: \"" + in.get<std::string>() + "\"");
      *static_cast<LocalDateTime*>(v) = *parsed;
      break;
    }
    case Kind::Json:
      *static_cast<Json*>(v) = in;
      break;
    case Kind::List: {
      if (!in.is_array()) Fail(std::string("expected a list, found ") + JsonTypeName(in));
      // The list is replaced, not extended. If an element fails, the old contents are already
      // gone.
      t.clear(v);
      const TypeInfo& e = t.Element();
      std::size_t i = 0;
      for (const Json& item : in) {
        try {
          // `append` returns the new element's place, and it is filled before the next append, so
          // later growth cannot disturb the pointer in use.
          Read(e, t.append(v), item, depth + 1);
        } catch (const JsonError& err) {
          throw JsonError(JoinPath("[" + std::to_string(i) + "]", err.Path()), err.Detail());
        }
        ++i;
      }
      break;
    }
    case Kind::Optional:
      t.clear(v);
      // An optional adds no step to the path, so an error inside reads as one in the member
      // itself. Null was dealt with above.
      Read(t.Element(), t.append(v), in, depth + 1);
      break;
    case Kind::Map: {
      if (!in.is_object()) Fail(std::string("expected an object (a map), found ") + JsonTypeName(in));
      t.clear(v);
      const TypeInfo& k = t.Key();
      const TypeInfo& e = t.Element();
      for (auto it = in.begin(); it != in.end(); ++it) {
        try {
          // The key type is known only at run time, so the key is parsed into a temporary. It is
          // made inside the try so that a bad key is reported under its own ["key"] step, like a
          // bad value.
          Temp key(k);
          KeyFromText(k, key.p, it.key());
          Read(e, t.insert(v, key.p), it.value(), depth + 1);
        } catch (const JsonError& err) {
          throw JsonError(JoinPath("[\"" + it.key() + "\"]", err.Path()), err.Detail());
        }
      }
      break;
    }
    case Kind::Object:
      ReadObject(t, v, in, depth);
      break;
    case Kind::Custom:
      try {
        t.fromJson(v, in);
      } catch (const JsonError&) {
        throw;
      } catch (const std::exception& e) {
        Fail(e.what());
      }
      break;
  }
}

// Checks authored data against its type, recursively into nested objects, list elements, optionals
// and map values: members `in` lacks go to `missing`, keys that name no member to `unknown` (either
// may be null).
void Audit(const TypeInfo& t, const Json& in, const std::string& path, std::vector<std::string>* missing,
           std::vector<std::string>* unknown, int depth) {
  if (depth > kMaxDepth) return;
  switch (t.kind) {
    case Kind::Object:
      // Data of the wrong shape is passed over in silence, because only keys are compared here;
      // Read is what reports wrong types.
      if (!in.is_object()) return;
      for (const MemberInfo& m : t.Members()) {
        if (m.Has(kJsonIgnore)) continue;
        const Json* value = FindKey(in, m.JsonName());
        if (!value) {
          // Optional members and those marked kMayBeMissing may be absent without a report. A
          // missing object is reported once, by its own name, and not member by member.
          if (missing && !m.Has(kMayBeMissing) && m.Type->kind != Kind::Optional)
            missing->push_back(JoinPath(path, m.JsonName()));
          continue;
        }
        Audit(*m.Type, *value, JoinPath(path, m.JsonName()), missing, unknown, depth + 1);
      }
      if (unknown) {
        for (auto it = in.begin(); it != in.end(); ++it) {
          // A key is known when the lookup for some member lands on this very value, so addresses
          // are compared. For a member "hp", a lone "HP" counts as known; with both present the
          // lookup finds "hp", and "HP" is reported.
          bool known = false;
          for (const MemberInfo& m : t.Members())
            known = known || (!m.Has(kJsonIgnore) && FindKey(in, m.JsonName()) == &it.value());
          if (!known) unknown->push_back(JoinPath(path, it.key()));
        }
      }
      break;
    case Kind::List:
      if (!in.is_array()) return;
      for (std::size_t i = 0; i < in.size(); ++i)
        Audit(t.Element(), in[i], path + "[" + std::to_string(i) + "]", missing, unknown, depth + 1);
      break;
    case Kind::Optional:
      if (!in.is_null()) Audit(t.Element(), in, path, missing, unknown, depth + 1);
      break;
    case Kind::Map:
      if (!in.is_object()) return;
      for (auto it = in.begin(); it != in.end(); ++it)
        Audit(t.Element(), it.value(), path + "[\"" + it.key() + "\"]", missing, unknown, depth + 1);
      break;
    default:
      break;
  }
}

// Design-data reading (ReadDesignData): strict about keys, lenient about going on.
bool AllNumbers(const TypeInfo& t) {
  const auto& members = t.Members();
  // A type without members must not count, or a bare number would be accepted for it and set
  // nothing.
  if (members.empty()) return false;
  for (const MemberInfo& m : members)
    if (!m.Type->IsSimpleNumber()) return false;
  return true;
}

const MemberInfo* ExactMember(const TypeInfo& t, const std::string& key) {
  // Unlike FindKey this respects case, but takes either the JSON name or the member's Name. For a
  // member "hp" the key "HP" therefore ends as an unknown field.
  for (const MemberInfo& m : t.Members())
    if (!m.Has(kJsonIgnore) && (m.JsonName() == key || m.Name == key)) return &m;
  return nullptr;
}

void ReadLenient(const TypeInfo& t, void* v, const Json& in, const std::string& path,
                 std::vector<JsonError>& errors, int depth, std::span<const std::string_view> skip = {});

void ReadMemberLenient(const MemberInfo& m, void* object, const Json& in, const std::string& path,
                       std::vector<JsonError>& errors, int depth) {
  if (!m.Setter) {
    ReadLenient(*m.Type, m.Get(object), in, path, errors, depth);
    return;
  }
  try {
    Temp copy(*m.Type);
    if (m.Type->assign) m.Type->assign(copy.p, m.Get(object));
    // ReadLenient records most problems without throwing, so a longer error list is the sign that
    // something failed. The setter is then left out and the object keeps its old value instead of
    // a half-read one.
    std::size_t before = errors.size();
    ReadLenient(*m.Type, copy.p, in, path, errors, depth);
    if (errors.size() == before) m.Setter(object, copy.p);
  } catch (const JsonError& e) {
    errors.emplace_back(JoinPath(path, e.Path()), e.Detail());
  } catch (const std::exception& e) {
    errors.emplace_back(path, e.what());
  }
}

// The full path is passed down, since errors are recorded where they happen instead of travelling
// up. `skip` covers only the keys of this object: the nested calls do not pass it on.
void ReadLenient(const TypeInfo& t, void* v, const Json& in, const std::string& path,
                 std::vector<JsonError>& errors, int depth, std::span<const std::string_view> skip) {
  if (depth > kMaxDepth) {
    errors.emplace_back(path, "nested too deeply");
    return;
  }
  switch (t.kind) {
    case Kind::Object: {
      const auto& members = t.Members();
      if (in.is_number() && AllNumbers(t)) {  // one number for every member: "size": 2
        for (const MemberInfo& m : members)
          ReadMemberLenient(m, v, in, JoinPath(path, m.JsonName()), errors, depth + 1);
        return;
      }
      if (in.is_array() && AllNumbers(t)) {
        // Numbers are matched to members by position: [1, 2, 3] sets x, y and z of a vector. With
        // a wrong count no member is touched.
        if (in.size() != members.size()) {
          errors.emplace_back(path, "expected a list of " + std::to_string(members.size()) + " numbers");
          return;
        }
        for (std::size_t i = 0; i < members.size(); ++i)
          ReadMemberLenient(members[i], v, in[i], JoinPath(path, members[i].JsonName()), errors, depth + 1);
        return;
      }
      if (!in.is_object()) {
        errors.emplace_back(path, std::string("expected an object, found ") + JsonTypeName(in));
        return;
      }
      // Goes through the keys rather than the members, so that every key without a member gets its
      // own error while the others are still read.
      for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        std::string p = JoinPath(path, key);
        if (const MemberInfo* m = ExactMember(t, key)) {
          ReadMemberLenient(*m, v, it.value(), p, errors, depth + 1);
        } else {
          errors.emplace_back(p, "unknown field");
        }
      }
      return;
    }
    case Kind::List:
      // Leaves the switch for the Read call at the end, which clears the list on null and
      // otherwise produces the "expected a list" error.
      if (!in.is_array()) break;
      t.clear(v);
      for (std::size_t i = 0; i < in.size(); ++i)
        ReadLenient(t.Element(), t.append(v), in[i], JoinPath(path, "[" + std::to_string(i) + "]"), errors,
                    depth + 1);
      return;
    case Kind::Optional:
      t.clear(v);
      if (!in.is_null()) ReadLenient(t.Element(), t.append(v), in, path, errors, depth + 1);
      return;
    case Kind::Map:
      if (!in.is_object()) break;
      t.clear(v);
      for (auto it = in.begin(); it != in.end(); ++it) {
        std::string p = JoinPath(path, "[\"" + it.key() + "\"]");
        // A key that cannot be parsed costs only its own entry; the loop continues with the next
        // one.
        try {
          Temp key(t.Key());
          KeyFromText(t.Key(), key.p, it.key());
          ReadLenient(t.Element(), t.insert(v, key.p), it.value(), p, errors, depth + 1);
        } catch (const JsonError& e) {
          errors.emplace_back(p, e.Detail());
        }
      }
      return;
    default:
      break;
  }
  try {
    // Handles leaf kinds, custom types and values of the wrong shape. Read stops at its first
    // error, so at most one is recorded for this value, with the inner path joined to the outer
    // one.
    Read(t, v, in, depth);
  } catch (const JsonError& e) {
    errors.emplace_back(JoinPath(path, e.Path()), e.Detail());
  }
}

void ResolveIn(const TypeInfo& t, void* v, Component& owner, const std::string& path,
               std::vector<JsonError>& errors, int depth) {
  if (depth > kMaxDepth) return;
  // A type with its own hook is responsible for everything inside it, so the walk does not go
  // deeper.
  if (t.resolve) {
    try {
      t.resolve(v, owner);
    } catch (const std::exception& e) {
      errors.emplace_back(path, e.what());
    }
    return;
  }
  switch (t.kind) {
    case Kind::Object:
      for (const MemberInfo& m : t.Members())
        if (m.Access) ResolveIn(*m.Type, m.Get(v), owner, JoinPath(path, m.JsonName()), errors, depth + 1);
      break;
    case Kind::List:
    case Kind::Optional:
      // An optional counts as a list of zero or one elements, except that its path gets no index.
      for (std::size_t i = 0, n = t.size(v); i < n; ++i)
        ResolveIn(t.Element(), t.at(v, i), owner,
                  t.kind == Kind::List ? JoinPath(path, "[" + std::to_string(i) + "]") : path, errors,
                  depth + 1);
      break;
    default:
      break;
  }
}

}  // namespace

// The base class is initialised before the members, so the message is built from both strings
// before they are moved from. With an empty path, what() is the detail alone.
JsonError::JsonError(std::string path, std::string detail)
    : std::runtime_error(path.empty() ? detail : path + ": " + detail),
      _path(std::move(path)),
      _detail(std::move(detail)) {}

void ToJson(const TypeInfo& type, const void* value, Json& out) { Write(type, value, out); }

std::string ToJsonText(const TypeInfo& type, const void* value, int indent) {
  std::string out;
  try {
    TextWriter(out, indent).Value(type, value, 0);
  } catch (const NeedsDocument&) {
    // Start again from a document; the partial text is abandoned. Custom toJson functions that ran
    // before the throw run a second time here, so they should give the same result each time.
    Json json;
    Write(type, value, json);
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
  }
  return out;
}

// Changes `value` in place and throws at the first error, with the parts read until then already
// stored. A caller that needs all or nothing has to read into a copy.
void FromJson(const TypeInfo& type, void* value, const Json& in) { Read(type, value, in, 0); }

void ReadDesignData(const TypeInfo& type, void* value, const Json& in, std::vector<JsonError>& errors,
                    std::span<const std::string_view> skipKeys) {
  // New errors are added after those already in `errors`, so one list can gather the results of
  // several reads. `skipKeys` applies to the top-level object only.
  ReadLenient(type, value, in, "", errors, 0, skipKeys);
}

void ResolveReferences(const TypeInfo& type, void* value, Component& owner, std::vector<JsonError>& errors) {
  ResolveIn(type, value, owner, "", errors, 0);
}

std::vector<std::string> UnknownMembers(const TypeInfo& type, const Json& in) {
  std::vector<std::string> out;
  // The null argument turns off the other half of the check, so one walk serves both this function
  // and MissingMembers.
  Audit(type, in, "", nullptr, &out, 0);
  return out;
}

std::vector<std::string> MissingMembers(const TypeInfo& type, const Json& in) {
  std::vector<std::string> out;
  Audit(type, in, "", &out, nullptr, 0);
  return out;
}

// Gives the shortest decimal text that parses back to the same float, so 0.1f becomes "0.1". A
// float must use this overload: widened to double first, it would bring out the extra digits.
std::string ShortestText(float value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string ShortestText(double value) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string KeyToText(const TypeInfo& k, const void* key) {
  switch (k.kind) {
    case Kind::String:
      return *static_cast<const std::string*>(key);
    case Kind::Enum:
      if (k.enumTable) {
        auto name = k.enumTable()->NameOf(k.getInt(key));
        if (!name.empty()) return std::string(name);
      }
      // A value without a name is written as its number, which KeyFromText can read back.
      [[fallthrough]];
    case Kind::Int:
      if (!k.isSigned && k.intBytes >= 8) return std::to_string(static_cast<std::uint64_t>(k.getInt(key)));
      return std::to_string(k.getInt(key));
    case Kind::Bool:
      // Written with a capital letter; KeyFromText also takes the lower-case forms.
      return k.getInt(key) ? "True" : "False";
    default:
      Fail("unsupported map key type " + k.Name());
  }
}

void KeyFromText(const TypeInfo& k, void* key, const std::string& text) {
  switch (k.kind) {
    case Kind::String:
      *static_cast<std::string*>(key) = text;
      return;
    case Kind::Enum:
      if (k.enumTable) {
        // Names are tried before numbers, so a text that is no member name still has a chance as
        // an integer.
        if (auto v = k.enumTable()->ValueOf(text)) {
          k.setInt(key, *v);
          return;
        }
      }
      [[fallthrough]];
    case Kind::Int: {
      const char* b = text.data();
      const char* e = b + text.size();
      std::int64_t v = 0;
      std::from_chars_result r{};
      if (!k.isSigned && k.intBytes >= 8) {
        std::uint64_t u = 0;
        r = std::from_chars(b, e, u);
        v = static_cast<std::int64_t>(u);
      } else {
        r = std::from_chars(b, e, v);
      }
      // The whole text has to be used up: "12a" stops at the "a" and fails. "300" parses but does
      // not fit a one-byte key, and is refused as well.
      if (text.empty() || r.ec != std::errc() || r.ptr != e || !FitsInteger(k, v)) {
        Fail("\"" + text + "\" is not a " + (k.kind == Kind::Enum ? "member of " : "key of type ") +
             k.Name());
      }
      k.setInt(key, v);
      return;
    }
    case Kind::Bool:
      if (text == "True" || text == "true") {
        k.setInt(key, 1);
      } else if (text == "False" || text == "false") {
        k.setInt(key, 0);
      } else {
        Fail("\"" + text + "\" is not a boolean key");
      }
      return;
    default:
      Fail("unsupported map key type " + k.Name());
  }
}

void MemberInfo::ToJson(const void* object, Json& out) const { Write(*Type, Get(object), out); }

void MemberInfo::FromJson(void* object, const Json& in) const {
  try {
    // `in` is the value of this member alone, not the object around it. The member's name is put
    // in front of any error path, so messages look the same as when the whole object is read.
    ReadMember(*this, object, in, 0);
  } catch (const JsonError& e) {
    throw JsonError(JoinPath(JsonName(), e.Path()), e.Detail());
  }
}

}  // namespace engine::meta
