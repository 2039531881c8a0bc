#include "engine/render/Material.h"

#include <tuple>

namespace engine {

float Material::GetFloat(std::string_view n, float fallback) const {
  auto it = _floats.find(n);
  return it == _floats.end() ? fallback : it->second;
}
void Material::SetFloat(const std::string& n, float value) { _floats[n] = value; }
bool Material::HasFloat(std::string_view n) const { return _floats.find(n) != _floats.end(); }

std::shared_ptr<Material> Material::Flat(glm::vec4 color, BlendMode blend) {
  static std::map<std::tuple<float, float, float, float, int>, std::shared_ptr<Material>> cache;
  auto key = std::make_tuple(color.r, color.g, color.b, color.a, static_cast<int>(blend));
  auto& m = cache[key];
  if (!m) m = std::make_shared<Material>(color, blend);
  return m;
}

const std::shared_ptr<Material>& Material::Default() {
  static const std::shared_ptr<Material> m = std::make_shared<Material>(glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
  return m;
}

}  // namespace engine
