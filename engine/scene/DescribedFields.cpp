/*
 * Fills a described object from template JSON, member by member; a member whose key is absent
 * keeps its current value. The first value that fails to convert ends the read with an error
 * naming its field.
 */
#include "engine/scene/DescribedFields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/meta/Json.h"

namespace engine {
namespace {

// [x, y, z(, w)] for a described vector type becomes {"x":..,"y":..}.
meta::Json Adapt(const meta::TypeInfo& type, const Templates::Json& value) {
  meta::Json out = value;
  if (type.kind == meta::Kind::Object && value.is_array()) {
    const auto& members = type.Members();
    if (value.size() == members.size()) {
      meta::Json obj = meta::Json::object();
      // Pairs elements with members by position: [1, 2, 3] for members x, y, z becomes {"x": 1,
      // "y": 2, "z": 3}. Other lengths pass through unchanged.
      for (size_t i = 0; i < members.size(); ++i) obj[members[i].JsonName()] = out[i];
      return obj;
    }
  }
  return out;
}

}  // namespace

void ReadDescribedFields(const meta::TypeInfo& type, void* object, const Templates::Json& fields) {
  for (const meta::MemberInfo& m : type.Members()) {
    if (m.Has(meta::kJsonIgnore)) continue;
    const std::string* key = &m.JsonName();
    auto it = fields.find(*key);
    // A member with a StoredName is also accepted under its Name; `key` follows the lookup so the
    // error quotes the right one.
    if (it == fields.end() && !m.StoredName.empty()) it = fields.find(*(key = &m.Name));
    if (it == fields.end()) continue;
    try {
      m.FromJson(object, Adapt(*m.Type, *it));
    } catch (const std::exception& e) {
      throw std::runtime_error("field '" + *key + "': " + e.what());  // the name the template wrote
    }
  }
}

}  // namespace engine
