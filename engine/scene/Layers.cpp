/*
 * Maps the 32 layer numbers to names and back, and builds bit masks from names. One table, filled
 * with defaults on first use, serves all functions.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/base/Log.h"

namespace engine::Layers {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "IgnoreRaycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

void SetName(int layer, std::string name) {
  if (layer < 0 || layer >= 32) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= 32) return empty;
  return Names()[static_cast<size_t>(layer)];
}

int NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

// With the default names, "Default" and "UI" give 1 | 32 = 33. An unknown name is logged and adds
// no bit.
unsigned GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto name : names) {
    int l = NameToLayer(name);
    if (l < 0)
      Log::Error("Unknown layer: " + std::string(name));
    else
      mask |= 1u << l;
  }
  return mask;
}

}  // namespace engine::Layers
