#pragma once
// engine::Color in described types: read from "#rrggbb", "#rrggbbaa", "#rgb", [r, g, b] or [r, g, b, a]
// (channels 0..1) or {"r":..,"g":..,"b":..,"a":..}; written as [r, g, b, a]. Include where a described
// type has a Color member.
#include "engine/base/Color.h"
#include "engine/meta/TypeInfo.h"

namespace engine {

void MetaToJson(meta::Json& out, const Color& value);
void MetaFromJson(const meta::Json& in, Color& value);  // throws on any other shape

}  // namespace engine
