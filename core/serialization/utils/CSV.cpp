/*
 * Turns a described object graph into indented tab-separated lines and back. MapOf sorts a type's
 * members once into simple values, lists of simple values and complex members, and both directions
 * work from that cached map. Writing recurses through WriteBody, which builds each nested body as
 * separate lines and shifts them one tab to the right. Reading reverses this: ReadComplexBlock
 * strips one tab per level and hands the lines back to ReadObject, directly or through
 * ReadElements. Errors are thrown by Raise and end in Serialize or ParseInto, which log them and
 * return no text or false.
 */
#include "core/serialization/utils/CSV.h"

#include <deque>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/serialization/TextValues.h"
#include "engine/base/Log.h"

namespace core::utils {

namespace {

using engine::meta::Kind;
using engine::meta::MemberInfo;
using engine::meta::TypeInfo;
using Lines = std::vector<std::string>;

const std::string kSpec(CSV::_SPEC);
// Takes the place of the simple line for a type without simple members. It is doubled to stay
// distinct from the single marker, which reading takes as an empty object.
const std::string kSpec2 = kSpec + kSpec;
// Shared by writing and reading: depth 64 still passes and 65 raises, so runaway nesting ends in a
// logged error rather than in ever deeper recursion.
constexpr int kMaxDepth = 64;

enum class TypeMode { SimpleSingle = 0, SimpleMany = 1, ComplexSingle = 2, ComplexMany = 3, NonSuported = 5 };

// A complex type: a described object, or the key-value pair of a map type (then `type` is the map).
struct Complex {
  const TypeInfo* type = nullptr;
  bool pair = false;
  // Orders by address, which is enough for cache lookups. The order of blocks in the text does not
  // depend on it; that comes from ComplexTypeDatas.
  friend bool operator<(const Complex& a, const Complex& b) {
    return a.type != b.type ? a.type < b.type : a.pair < b.pair;
  }
  friend bool operator==(const Complex& a, const Complex& b) = default;
};

// What a key-value pair "object" points at while it is written or read.
struct PairSlot {
  void* key;
  void* value;
};

// One member of a complex type: its name, its type, and where it lives in an object.
struct ValueMember {
  std::string Name;
  const TypeInfo* Type = nullptr;
  // Maps the address of an object to the address of this member in it. For a key-value pair the
  // object passed in is a PairSlot.
  std::function<void*(void*)> Access;
  TypeMode Mode = TypeMode::NonSuported;
  Complex Target;  // the complex type of a ComplexSingle member, or the element type of a ComplexMany one
};

// The members that share one complex type. They share one header line too, with the singles
// written before the lists.
struct TypeData {
  std::vector<const ValueMember*> Singles;
  std::vector<const ValueMember*> Many;
};

struct TypeMap {
  // A deque because the vectors below point at its elements: push_back leaves those addresses
  // valid, while a growing vector would move them.
  std::deque<ValueMember> Members;
  std::vector<const ValueMember*> SimpleSingle;
  std::vector<const ValueMember*> SimpleMany;
  std::vector<std::pair<Complex, TypeData>> ComplexTypeDatas;  // in order of first appearance
  std::string SimpleHeader;                                    // simple member names joined by tabs

  const ValueMember* Find(std::string_view name) const {
    for (const ValueMember& m : Members) {
      if (m.Name == name) return &m;
    }
    return nullptr;
  }
};

// Filled on the first use of each type. Map nodes do not move, so a reference from MapOf stays
// valid while the recursion adds further types.
std::map<Complex, TypeMap> _cashedTypeMaps;

[[noreturn]] void Raise(const std::string& message) { throw std::runtime_error(message); }

std::string TypeName(const Complex& c) {
  if (!c.pair) return c.type->Name();
  return "KeyValuePair<" + c.type->Key().Name() + "," + c.type->Element().Name() + ">";
}

std::string DisplayName(const Complex& c) {
  if (!c.pair) return c.type->Name();
  return "KV<" + c.type->Key().Name() + "," + c.type->Element().Name() + ">";
}

[[noreturn]] void RaiseUnsupported(const TypeInfo& t) {
  // An Int or Double type arrives here when IsSimple has refused it; only the wording of the error
  // differs.
  if (t.kind == Kind::Int || t.kind == Kind::Double) Raise("Not supported primitive type " + t.Name());
  Raise("Not supported type " + t.Name());
}

// The mode of a member of type t; sets `target` for complex modes. Raises for unsupported types.
TypeMode Classify(const TypeInfo& t, Complex& target) {
  // Tested before the switch, so the cases below deal only with types that have no simple text
  // form.
  if (text_values::IsSimple(t)) return TypeMode::SimpleSingle;
  switch (t.kind) {
    case Kind::List: {
      const TypeInfo& e = t.Element();
      if (text_values::IsSimple(e)) return TypeMode::SimpleMany;
      if (e.kind == Kind::Object) {
        target = {&e, false};
        return TypeMode::ComplexMany;
      }
      if (e.kind == Kind::List || e.kind == Kind::Map || e.kind == Kind::Optional)
        Raise("Nested generic not supported");
      RaiseUnsupported(e);
    }
    case Kind::Map: {
      const TypeInfo& v = t.Element();
      if (v.kind == Kind::List || v.kind == Kind::Map || v.kind == Kind::Optional)
        Raise("Nested generic not supported");
      if (!text_values::IsSimple(v) && v.kind != Kind::Object) RaiseUnsupported(v);
      if (!text_values::IsSimple(t.Key())) RaiseUnsupported(t.Key());
      // The target is the map type itself with the pair flag set, so a map is handled like a list
      // of objects with the two members Key and Value.
      target = {&t, true};
      return TypeMode::ComplexMany;
    }
    case Kind::Object:
      target = {&t, false};
      return TypeMode::ComplexSingle;
    case Kind::Optional:
      Raise("Non supported generic type " + t.Name());
    default:
      RaiseUnsupported(t);
  }
}

ValueMember MakeMember(std::string name, const TypeInfo* type, std::function<void*(void*)> access) {
  ValueMember m;
  m.Name = std::move(name);
  m.Type = type;
  m.Access = std::move(access);
  return m;
}

void AddMember(TypeMap& map, ValueMember m) {
  m.Mode = Classify(*m.Type, m.Target);
  map.Members.push_back(std::move(m));
  // Taken after the move, so it points at the stored member, which lives as long as the map, and
  // not at the local parameter.
  const ValueMember* p = &map.Members.back();
  switch (p->Mode) {
    case TypeMode::SimpleSingle:
      map.SimpleSingle.push_back(p);
      if (!map.SimpleHeader.empty()) map.SimpleHeader += '\t';
      map.SimpleHeader += p->Name;
      break;
    case TypeMode::SimpleMany:
      map.SimpleMany.push_back(p);
      break;
    case TypeMode::ComplexSingle:
    case TypeMode::ComplexMany: {
      TypeData* data = nullptr;
      // Reuses the group of an equal target: two single members and a list of the same type end up
      // in one group and so under one header.
      for (auto& [c, d] : map.ComplexTypeDatas) {
        if (c == p->Target) data = &d;
      }
      if (!data) data = &map.ComplexTypeDatas.emplace_back(p->Target, TypeData{}).second;
      (p->Mode == TypeMode::ComplexSingle ? data->Singles : data->Many).push_back(p);
      break;
    }
    default:
      break;
  }
}

const TypeMap& MapOf(const Complex& c) {
  auto it = _cashedTypeMaps.find(c);
  if (it != _cashedTypeMaps.end()) return it->second;
  // The map is built inside its cache slot because its vectors point into its own Members; a
  // finished copy would still point into the original.
  TypeMap& map = _cashedTypeMaps[c];
  try {
    if (c.pair) {
      AddMember(map,
                MakeMember("Key", &c.type->Key(), [](void* p) { return static_cast<PairSlot*>(p)->key; }));
      AddMember(map, MakeMember("Value", &c.type->Element(),
                                [](void* p) { return static_cast<PairSlot*>(p)->value; }));
    } else {
      for (const MemberInfo& m : c.type->Members()) {
        if (m.Has(engine::meta::kCsvIgnore)) continue;
        AddMember(map, MakeMember(m.Name, m.Type, m.Access));
      }
    }
  } catch (...) {
    // Removes the half-filled entry. Otherwise the next call would find it in the cache and use it
    // as complete, without raising again.
    _cashedTypeMaps.erase(c);
    throw;
  }
  return map;
}

// A heap value of a descriptor's type, released on scope exit.
struct Temp {
  const TypeInfo& type;
  void* p;
  // When creation gives null the constructor throws, and the destructor does not run for an object
  // whose constructor failed, so destroy never receives that null.
  explicit Temp(const TypeInfo& t) : type(t), p(t.create ? t.create() : nullptr) {
    if (!p) Raise("Cannot create a " + t.Name());
  }
  ~Temp() { type.destroy(p); }
  Temp(const Temp&) = delete;
  Temp& operator=(const Temp&) = delete;
};

// ---- writing ----

void WriteBody(const Complex& c, void* obj, Lines& out, int depth);

// Each element of a ComplexMany member, as body lines.
void WriteElements(const ValueMember& m, void* value, Lines& out, int depth) {
  const TypeInfo& t = *m.Type;
  if (t.kind == Kind::Map) {
    t.forEach(value, [&](const void* k, const void* v) {
      // The casts only fit the pointers to PairSlot, which reading fills through the same type.
      // The slot lives for this one call, and WriteBody keeps no pointer to it.
      PairSlot slot{const_cast<void*>(k), const_cast<void*>(v)};
      WriteBody(m.Target, &slot, out, depth + 1);
    });
    return;
  }
  std::size_t n = t.size(value);
  for (std::size_t i = 0; i < n; ++i) WriteBody(m.Target, t.at(value, i), out, depth + 1);
}

void WriteBody(const Complex& c, void* obj, Lines& out, int depth) {
  if (depth > kMaxDepth) Raise("Object graph nested too deeply");
  const TypeMap& map = MapOf(c);
  // 1. The simple line.
  if (map.SimpleSingle.empty()) {
    out.push_back(kSpec2);
  } else {
    std::string line;
    for (std::size_t i = 0; i < map.SimpleSingle.size(); ++i) {
      const ValueMember* m = map.SimpleSingle[i];
      if (i) line += '\t';
      line += text_values::ToText(*m->Type, m->Access(obj));
    }
    out.push_back(std::move(line));
  }
  // 2. Lists of simple values, five to a line.
  for (const ValueMember* m : map.SimpleMany) {
    void* list = m->Access(obj);
    // Seven values give "Name:" with values 0 to 4, then, when i reaches 5, a new line that starts
    // with a tab and holds values 5 and 6. An empty list gives "Name:" alone, which reading turns
    // into a cleared list.
    std::string line = m->Name + ":";
    std::size_t n = m->Type->size(list);
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0 && i % 5 == 0) {
        out.push_back(std::move(line));
        line.clear();
      }
      line += '\t';
      line += text_values::ToText(m->Type->Element(), m->Type->at(list, i));
    }
    out.push_back(std::move(line));
  }
  // 3. Complex members, grouped by their type.
  for (const auto& [complex, data] : map.ComplexTypeDatas) {
    const std::string& header = MapOf(complex).SimpleHeader;
    bool headerWritten = false;
    for (const ValueMember* m : data.Singles) {
      if (!headerWritten) {
        out.push_back(kSpec + TypeName(complex) + "\t" + (header.empty() ? kSpec2 : header));
        headerWritten = true;
      }
      Lines sub;
      WriteBody(complex, m->Access(obj), sub, depth + 1);
      for (std::size_t i = 0; i < sub.size(); ++i) {
        if (i == 0) {
          out.push_back(m->Name + ":\t" + sub[i]);
        } else {
          out.push_back(sub[i].empty() ? std::string() : "\t" + sub[i]);
        }
      }
    }
    for (const ValueMember* m : data.Many) {
      if (!headerWritten) {
        // Reached only when the group has no singles; otherwise the lists follow the header
        // already written. Reading uses just the marker and the names after the tab, so the type
        // name may be spelled differently here.
        out.push_back(kSpec + DisplayName(complex) + (header.empty() ? "" : "\t" + header));
        headerWritten = true;
      }
      Lines elements;
      // Depth goes in unchanged because WriteElements adds the 1 for each element itself.
      WriteElements(*m, m->Access(obj), elements, depth);
      if (elements.empty()) {
        // The name line is kept for an empty container, so reading finds the member and clears it.
        out.push_back(m->Name + ":");
        continue;
      }
      for (std::size_t i = 0; i < elements.size(); ++i) {
        out.push_back((i == 0 ? m->Name + ":" : std::string()) + "\t" + elements[i]);
      }
    }
  }
}

std::string Join(const Lines& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

// ---- reading ----

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return out;
}

std::string_view FirstToken(std::string_view line) { return line.substr(0, line.find('\t')); }
bool EndsWithColon(std::string_view token) { return !token.empty() && token.back() == ':'; }
bool StartsWithSpec(std::string_view line) { return line.substr(0, kSpec.size()) == kSpec; }
// A header line of a complex block: its first token begins with the marker and is neither the empty
// element "¶" nor the no-simple-values line "¶¶".
bool IsComplexHeader(std::string_view line) {
  std::string_view first = FirstToken(line);
  return StartsWithSpec(first) && first != kSpec && first != kSpec2;
}
// The line without the text up to (and including) its first tab.
std::string_view AfterFirstTab(std::string_view line) {
  std::size_t tab = line.find('\t');
  return tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
}

void ReadObject(const Complex& c, void* obj, std::string_view header, std::span<const std::string> lines,
                int depth);

// Reads the elements of a ComplexMany member from its shifted lines.
void ReadElements(const ValueMember& m, void* value, std::string_view header, const Lines& shifted,
                  int depth) {
  std::vector<Lines> elements;
  for (const std::string& line : shifted) {
    // An element starts at a line whose first token is a value or the doubled marker. Lines
    // beginning with a tab, a "Name:" or a complex header continue the current one. So "1", "Ids:"
    // with values, "2" makes two elements, the first of two lines.
    std::string_view first = FirstToken(line);
    // Nested complex headers belong to the element before them; they do not start a new one.
    if (!first.empty() && !EndsWithColon(first) && !IsComplexHeader(line)) {
      elements.emplace_back();
    }
    if (!elements.empty()) elements.back().push_back(line);
  }
  const TypeInfo& t = *m.Type;
  // Old contents are dropped even when no element follows, so the text replaces the container
  // instead of adding to it.
  t.clear(value);
  for (const Lines& element : elements) {
    if (t.kind == Kind::Map) {
      if (element[0] == kSpec) continue;  // an empty pair has nothing to add
      // Key and value are read into temporaries first, because the key must be complete before
      // insert can place it. Both are released on scope exit, also when ReadObject throws.
      Temp key(t.Key());
      Temp item(t.Element());
      PairSlot slot{key.p, item.p};
      ReadObject(m.Target, &slot, header, element, depth + 1);
      void* target = t.insert(value, key.p);
      if (!t.Element().assign) Raise("Cannot copy a " + t.Element().Name());
      t.Element().assign(target, item.p);
    } else {
      ReadObject(m.Target, t.append(value), header, element, depth + 1);
    }
  }
}

// Reads one header line and the members below it. The names after the header's first tab apply to
// every member in the block, single or list.
void ReadComplexBlock(const TypeMap& map, void* obj, std::span<const std::string> block, int depth) {
  std::string_view header = AfterFirstTab(block[0]);
  std::size_t i = 1;
  while (i < block.size()) {
    if (!EndsWithColon(FirstToken(block[i]))) {
      ++i;
      continue;
    }
    std::string_view first = FirstToken(block[i]);
    std::string name(first.substr(0, first.size() - 1));
    Lines shifted;
    std::size_t j = i;
    // The first pass takes the "Name:" line itself, later ones the lines up to the next name at
    // this level. Removing the first tab undoes the shift: "Pos:", tab, "1", tab, "2" becomes "1",
    // tab, "2", which is the simple line of the nested body.
    do {
      shifted.emplace_back(AfterFirstTab(block[j]));
      ++j;
    } while (j < block.size() && !EndsWithColon(FirstToken(block[j])));
    i = j;
    const ValueMember* m = map.Find(name);
    if (!m || (m->Mode != TypeMode::ComplexSingle && m->Mode != TypeMode::ComplexMany)) {
      engine::Log::Warning("Member " + name + " not finded");
      continue;
    }
    if (m->Mode == TypeMode::ComplexSingle) {
      ReadObject(m->Target, m->Access(obj), header, shifted, depth + 1);
    } else {
      // Depth is not raised here, since ReadElements does so for each element.
      ReadElements(*m, m->Access(obj), header, shifted, depth);
    }
  }
}

void ReadObject(const Complex& c, void* obj, std::string_view header, std::span<const std::string> lines,
                int depth) {
  if (depth > kMaxDepth) Raise("Text nested too deeply");
  if (lines.empty() || lines[0] == kSpec) return;  // an empty object keeps its default values
  const TypeMap& map = MapOf(c);
  // Simple values, by the names in the header.
  if (lines[0] != kSpec2) {
    // Values are matched by column to the header names, not to the declaration order. A header
    // "B", "A" over "2", "1" sets B to 2 and A to 1; members the header does not name keep their
    // values.
    auto names = SplitTabs(header);
    auto values = SplitTabs(lines[0]);
    for (std::size_t i = 0; i < names.size(); ++i) {
      const ValueMember* m = nullptr;
      for (const ValueMember* s : map.SimpleSingle) {
        if (s->Name == names[i]) m = s;
      }
      if (!m) {
        engine::Log::Warning("Field or Property " + std::string(names[i]) + " not found");
        continue;
      }
      // Missing columns raise and end the whole parse, while values beyond the last name are
      // ignored.
      if (i >= values.size()) Raise("No value for " + m->Name);
      text_values::SetFromText(*m->Type, m->Access(obj), values[i], text_values::TextForm::Quoted);
    }
  }
  // Lists of simple values, up to the first complex header.
  std::size_t i = 1;
  while (i < lines.size() && !StartsWithSpec(lines[i])) {
    std::string_view first = FirstToken(lines[i]);
    if (!EndsWithColon(first)) {
      ++i;
      continue;
    }
    std::string name(first.substr(0, first.size() - 1));
    std::vector<std::string_view> values;
    std::size_t j = i;
    do {
      auto tokens = SplitTabs(lines[j]);
      // Skips the first token, which is "Name:" on the first line and empty on a continuation
      // line. SplitTabs returns at least one token, so begin() + 1 is valid even for a blank line.
      values.insert(values.end(), tokens.begin() + 1, tokens.end());
      ++j;
    } while (j < lines.size() && !StartsWithSpec(lines[j]) && !EndsWithColon(FirstToken(lines[j])));
    i = j;
    const ValueMember* m = map.Find(name);
    if (!m || m->Mode != TypeMode::SimpleMany) {
      engine::Log::Warning("Array " + name + " not finded");
      continue;
    }
    void* list = m->Access(obj);
    // Cleared before the appends, so the values in the text replace those the list had.
    m->Type->clear(list);
    for (std::string_view v : values) {
      text_values::SetFromText(m->Type->Element(), m->Type->append(list), v, text_values::TextForm::Quoted);
    }
  }
  // Complex blocks, each from its header line to the next.
  while (i < lines.size()) {
    if (!IsComplexHeader(lines[i])) {
      ++i;
      continue;
    }
    // Nested headers still carry their leading tab here, so the block ends only at the next header
    // of this object.
    std::size_t j = i + 1;
    while (j < lines.size() && !IsComplexHeader(lines[j])) ++j;
    ReadComplexBlock(map, obj, lines.subspan(i, j - i), depth);
    i = j;
  }
}

}  // namespace

std::optional<std::string> CSV::Serialize(const TypeInfo& type, const void* obj) {
  try {
    void* o = const_cast<void*>(obj);
    if (type.kind == Kind::Object) {
      Complex c{&type, false};
      const std::string& header = MapOf(c).SimpleHeader;
      Lines lines{header.empty() ? kSpec2 : header};
      WriteBody(c, o, lines, 0);
      return Join(lines);
    }
    if (type.kind == Kind::List || type.kind == Kind::Map) {
      // A root container has no name and no owner. The accessor may stay empty because
      // WriteElements receives the container's address directly and uses only Type and Target.
      ValueMember root = MakeMember("", &type, {});
      Complex target;
      if (Classify(type, target) != TypeMode::ComplexMany)
        Raise("This type as ROOT not implemented: " + type.Name());
      root.Target = target;
      const std::string& header = MapOf(target).SimpleHeader;
      Lines lines{header.empty() ? kSpec2 : header};
      WriteElements(root, o, lines, 0);
      return Join(lines);
    }
    Raise("This type as ROOT not implemented: " + type.Name());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Object not serialize. Returned null\n") + e.what() +
                       "\nin CSV.Serialize of " + type.Name());
    return std::nullopt;
  }
}

// Accepts only a described object as root. The target is filled in place, so after a failure part
// way through it may already hold some of the new values.
bool CSV::ParseInto(std::string_view text, const TypeInfo& type, void* target) {
  try {
    if (type.kind != Kind::Object) Raise("This type not implemented, return default value");
    std::string clean;
    clean.reserve(text.size());
    for (char ch : text) {
      if (ch != '\r') clean += ch;
    }
    Lines lines;
    std::size_t start = 0;
    while (true) {
      std::size_t lf = clean.find('\n', start);
      lines.push_back(clean.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
      if (lf == std::string::npos) break;
      start = lf + 1;
    }
    if (lines.size() < 2) Raise("The text has no body");
    // The header and the line span are views into the local lines vector, which must stay
    // unchanged until ReadObject returns.
    ReadObject({&type, false}, target, lines[0], std::span<const std::string>(lines).subspan(1), 0);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("String not parse. Return default value\n") + e.what() +
                       "\nin CSV.Parse of " + type.Name());
    return false;
  }
}

}  // namespace core::utils
