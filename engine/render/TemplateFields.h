/*
 * Each reader looks up one key and returns the caller's default when the key is absent or its
 * value has an unsuitable type; a `j` that is not an object counts as having no keys. Colours and
 * vectors accept more than one spelling. For arrays only the length is checked here, and a text
 * element makes the JSON library throw instead of giving the default.
 */
#pragma once
// Helpers for component field readers: values from a template's JSON with a fallback. Include only
// from .cpp files (it brings in the JSON library).
#include <nlohmann/json.hpp>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"

namespace engine::fields {

inline float Float(const nlohmann::json& j, const char* key, float def) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : def;
}
inline int Int(const nlohmann::json& j, const char* key, int def) {
  auto it = j.find(key);
  // Fractional numbers are accepted and cut toward zero: 2.7 reads as 2.
  return it != j.end() && it->is_number() ? it->get<int>() : def;
}
inline bool Bool(const nlohmann::json& j, const char* key, bool def) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}
inline std::string String(const nlohmann::json& j, const char* key, const std::string& def = {}) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}
// A colour as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)".
inline glm::vec4 ColorValue(const nlohmann::json& v, glm::vec4 def) {
  if (v.is_string()) {
    Color c;
    if (Color::ParseHex(v.get<std::string>(), c)) return {c.r, c.g, c.b, c.a};
    return def;
  }
  // Three elements get alpha 1, so [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1); elements past the
  // fourth are ignored.
  if (v.is_array() && v.size() >= 3)
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
  return def;
}
inline glm::vec4 Colour(const nlohmann::json& j, const char* key, glm::vec4 def) {
  auto it = j.find(key);
  return it == j.end() ? def : ColorValue(*it, def);
}
inline glm::vec2 Vec2(const nlohmann::json& j, const char* key, glm::vec2 def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  // A single number fills both components: 2 reads as (2, 2).
  if (it->is_number()) return glm::vec2(it->get<float>());
  if (it->is_array() && it->size() >= 2) return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return def;
}
inline glm::vec3 Vec3(const nlohmann::json& j, const char* key, glm::vec3 def) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (it->is_number()) return glm::vec3(it->get<float>());
  // A shorter array gives the whole default, not a partly filled vector.
  if (it->is_array() && it->size() >= 3)
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  return def;
}

}  // namespace engine::fields
