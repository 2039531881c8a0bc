/*
 * Turns a grid of text cells into described records by matching header names to members. ParseInto
 * picks the rows, ReadRecord goes through the header columns for one row, and SetCell converts a
 * single piece of text. MapOf sorts a type's members into simple ones and lists, and keeps the
 * result for later rows. Conversion errors travel as exceptions up to ParseInto, which logs them
 * and answers false, while unknown columns and unsupported members are logged and reading goes on.
 */
#include "core/serialization/CSV.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "core/serialization/TextValues.h"
#include "engine/base/Log.h"
#include "engine/meta/EnumNames.h"

namespace core {

namespace {

using engine::meta::Kind;
using engine::meta::MemberInfo;
using engine::meta::TypeInfo;

enum class TypeMode { SingleSimple = 0, ManySimple = 1, DictionarySimple = 3, NonSuported = 4 };

struct TypeMap {
  std::vector<const MemberInfo*> SingleSimple;
  std::map<std::string, const MemberInfo*> ManySimple;  // member name -> member (its element type is simple)
};

int _lineNumber = 0;
std::map<const TypeInfo*, TypeMap> _cashedTypeMaps;

void Report(const std::string& message) {
  engine::Log::Error("Error on line" + std::to_string(_lineNumber) + "\n" + message);
}

TypeMode Classify(const TypeInfo& t) {
  // Past this test, Kind::Int can only mean an integer that is not a signed 32-bit one, which is
  // why the switch reports it as unsupported.
  if (text_values::IsSimple(t)) return TypeMode::SingleSimple;
  switch (t.kind) {
    case Kind::List:
      if (text_values::IsSimple(t.Element())) return TypeMode::ManySimple;
      Report("Non supported generic type " + t.Name());
      return TypeMode::NonSuported;
    case Kind::Map:
      Report("Not implemented");
      return TypeMode::DictionarySimple;
    case Kind::Optional:
      Report("Non supported generic type " + t.Name());
      return TypeMode::NonSuported;
    case Kind::Int:
    case Kind::Double:
      Report("Not supported primitive type " + t.Name());
      return TypeMode::NonSuported;
    default:
      Report("Not supported type " + t.Name());
      return TypeMode::NonSuported;
  }
}

// Members that Classify refuses are logged while the map is built, under the row being read at
// that time, and not again for later rows. A column that names one is then reported as not found.
// The returned reference stays valid as more types are added, because std::map does not move its
// nodes.
const TypeMap& MapOf(const TypeInfo& t) {
  auto it = _cashedTypeMaps.find(&t);
  if (it != _cashedTypeMaps.end()) return it->second;
  TypeMap map;
  for (const MemberInfo& m : t.Members()) {
    if (m.Has(engine::meta::kCsvIgnore)) continue;
    switch (Classify(*m.Type)) {
      case TypeMode::SingleSimple:
        map.SingleSimple.push_back(&m);
        break;
      case TypeMode::ManySimple:
        map.ManySimple.emplace(m.Name, &m);
        break;
      default:
        break;
    }
  }
  return _cashedTypeMaps.emplace(&t, std::move(map)).first->second;
}

// Grid cells: enumerations by member name, numbers invariant, escapes undone, bool "TRUE" in any case.
void SetCell(const TypeInfo& t, void* target, const std::string& cell) {
  if (t.kind == Kind::Enum) {
    const auto* table = t.enumTable ? t.enumTable() : nullptr;
    auto value = table ? table->ValueOf(cell) : std::nullopt;
    if (!value) throw std::runtime_error("Requested value '" + cell + "' was not found in " + t.Name());
    t.setInt(target, *value);
    return;
  }
  if (t.kind == Kind::Bool) {
    // Any text other than TRUE gives false without an error, the empty cell included.
    t.setInt(target, text_values::UpperInvariant(cell) == "TRUE" ? 1 : 0);
    return;
  }
  text_values::SetFromText(t, target, cell, text_values::TextForm::Raw);
}

std::vector<std::string> SplitComma(const std::string& cell) {
  std::vector<std::string> parts;
  if (cell.empty()) return parts;  // an empty cell is an empty list
  std::size_t start = 0;
  while (true) {
    std::size_t comma = cell.find(',', start);
    // Empty pieces are kept: "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
    parts.push_back(cell.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

void ReadRecord(const CSV::Grid& input, std::size_t row, const TypeInfo& type, void* target) {
  const TypeMap& map = MapOf(type);
  if (input.empty()) throw std::runtime_error("The table has no header row");
  if (row >= input.size()) throw std::runtime_error("The table has no row " + std::to_string(row));
  const auto& names = input[0];
  const auto& cells = input[row];
  for (std::size_t c = 0; c < names.size(); ++c) {
    const std::string& name = names[c];
    static const std::string kEmpty;
    // A row shorter than the header reads as if it ended in empty cells. That suits text and
    // lists, but a number column then throws and ends the parse.
    const std::string& cell = c < cells.size() ? cells[c] : kEmpty;
    const MemberInfo* simple = nullptr;
    for (const MemberInfo* m : map.SingleSimple) {
      if (m->Name == name) simple = m;
    }
    if (simple) {
      SetCell(*simple->Type, simple->Get(target), cell);
      continue;
    }
    auto many = map.ManySimple.find(name);
    if (many != map.ManySimple.end()) {
      const TypeInfo& list = *many->second->Type;
      void* value = many->second->Get(target);
      // Clearing first drops elements the member already held, so the cell replaces the list
      // instead of extending it. Each new element is filled before the next append, so its pointer
      // need not survive the list growing.
      list.clear(value);
      for (const std::string& piece : SplitComma(cell)) SetCell(list.Element(), list.append(value), piece);
      continue;
    }
    Report("Field or Property " + name + " not found");
  }
}

}  // namespace

bool CSV::ParseInto(const Grid& input, const TypeInfo& type, void* target) {
  _lineNumber = 0;
  try {
    if (type.kind == Kind::List) {
      const TypeInfo& element = type.Element();
      if (element.kind != Kind::Object) throw std::runtime_error("Not supported type " + element.Name());
      type.clear(target);
      // A grid with no rows, or with a header alone, gives an empty list and counts as success.
      for (std::size_t row = 1; row < input.size(); ++row) {
        _lineNumber = static_cast<int>(row);
        const auto& cells = input[row];
        if (cells.empty() || cells[0].empty() || cells[0][0] == '$' || cells[0][0] == '#') continue;
        ReadRecord(input, row, element, type.append(target));
      }
      return true;
    }
    if (type.kind != Kind::Object) throw std::runtime_error("Not supported type " + type.Name());
    _lineNumber = 1;
    ReadRecord(input, 1, type, target);
    return true;
  } catch (const std::exception& e) {
    Report(e.what());
    return false;
  }
}

}  // namespace core
