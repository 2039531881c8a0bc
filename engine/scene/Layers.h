#pragma once
// Named object layers (0..31), used by physics masks, cameras and templates.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::Layers {

// Default names: 0 "Default", 1 "TransparentFX", 2 "IgnoreRaycast", 4 "Water", 5 "UI"; others empty.
void SetName(int layer, std::string name);
const std::string& LayerToName(int layer);
// -1 when no layer has that name.
int NameToLayer(std::string_view name);
// A bit mask of the named layers; unknown names are skipped with an error in the log.
unsigned GetMask(std::initializer_list<std::string_view> names);

}  // namespace engine::Layers
