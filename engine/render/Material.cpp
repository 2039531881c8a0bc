/*
 * Stores a material's float parameters and hands out shared materials: one per flat colour and
 * blend mode, and one default. The flat ones sit in a static cache of weak pointers, so the cache
 * itself keeps no material alive. A fixed shader table tells Validate which shader names and float
 * parameters are allowed; SetFloat takes any name, so a wrong one shows up only when Validate
 * runs.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace engine {
namespace {

using FlatKey = std::tuple<float, float, float, float, int>;
std::map<FlatKey, std::weak_ptr<Material>>& FlatCache() {
  static std::map<FlatKey, std::weak_ptr<Material>> cache;
  return cache;
}

}  // namespace

float Material::GetFloat(std::string_view n, float fallback) const {
  auto it = _floats.find(n);
  return it == _floats.end() ? fallback : it->second;
}
void Material::SetFloat(const std::string& n, float value) { _floats[n] = value; }
bool Material::HasFloat(std::string_view n) const { return _floats.find(n) != _floats.end(); }

std::shared_ptr<Material> Material::Flat(glm::vec4 color, BlendMode blend) {
  auto& cache = FlatCache();
  auto key = std::make_tuple(color.r, color.g, color.b, color.a, static_cast<int>(blend));
  // A new key gets an empty weak pointer here. Its lock() gives null, just as for a material that
  // has died, so both cases go on to make a new material and store it in the slot.
  auto& slot = cache[key];
  if (auto m = slot.lock()) return m;
  auto m = std::make_shared<Material>(color, blend);
  slot = m;
  // Drop the keys of materials nobody holds any more now and then (amortised over new colours).
  if (cache.size() % 64 == 0) std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
  return m;
}

size_t Material::FlatCount() {
  auto& cache = FlatCache();
  // Expired entries go first, so the size counts only materials somebody still holds.
  std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
  return cache.size();
}

const std::shared_ptr<Material>& Material::Default() {
  static const std::shared_ptr<Material> m = std::make_shared<Material>(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
  return m;
}

const std::vector<ShaderInfo>& Material::Shaders() {
  static const std::vector<ShaderInfo> shaders{
      {"Lit", true, {"_Dissolve", "_DissolveEdge"}},
      {"Unlit", false, {"_Dissolve", "_DissolveEdge"}},
  };
  return shaders;
}

const ShaderInfo* Material::FindShader(std::string_view name) {
  for (const auto& s : Shaders())
    if (s.name == name) return &s;
  return nullptr;
}

void Material::Validate() const {
  const ShaderInfo* info = FindShader(shader);
  if (!info) {
    std::string known;
    // Joins the names with commas for the message: "Lit, Unlit".
    for (const auto& s : Shaders()) known += (known.empty() ? "" : ", ") + s.name;
    throw std::invalid_argument("unknown shader '" + shader + "' (known: " + known + ")");
  }
  for (const auto& [k, v] : _floats)
    if (std::find(info->parameters.begin(), info->parameters.end(), k) == info->parameters.end())
      throw std::invalid_argument("shader '" + shader + "' has no parameter '" + k + "'");
}

}  // namespace engine
