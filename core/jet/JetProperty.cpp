/*
 * Supplies the base answers of a jet, an empty any and empty text, and its JSON side: writing uses
 * the virtual ToString, reading always throws.
 */
#include "core/jet/JetProperty.h"

#include <nlohmann/json.hpp>

#include "engine/meta/Json.h"

namespace core {

JetProperty::~JetProperty() = default;

std::any JetProperty::NonCastedValue() const { return {}; }

std::string JetProperty::ToString() const { return {}; }

void MetaToJson(engine::meta::Json& out, const JetProperty& value) { out = value.ToString(); }

void MetaFromJson(const engine::meta::Json&, JetProperty&) {
  throw engine::meta::JsonError("", "a reactive value is set by its screen, not from data");
}

}  // namespace core
