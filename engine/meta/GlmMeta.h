#pragma once
// Descriptions of the GLM vector types, written as {"x":..,"y":..,"z":..} (and "w"). Include where a
// described type has a glm::vec2/vec3/vec4 or glm::quat member.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/meta/Members.h"

namespace engine::meta {

template <>
struct External<glm::vec2> {
  static void Describe(Members<glm::vec2>& m) {
    m.Field("x", &glm::vec2::x);
    m.Field("y", &glm::vec2::y);
  }
};

template <>
struct External<glm::vec3> {
  static void Describe(Members<glm::vec3>& m) {
    m.Field("x", &glm::vec3::x);
    m.Field("y", &glm::vec3::y);
    m.Field("z", &glm::vec3::z);
  }
};

template <>
struct External<glm::vec4> {
  static void Describe(Members<glm::vec4>& m) {
    m.Field("x", &glm::vec4::x);
    m.Field("y", &glm::vec4::y);
    m.Field("z", &glm::vec4::z);
    m.Field("w", &glm::vec4::w);
  }
};

template <>
struct External<glm::quat> {
  static void Describe(Members<glm::quat>& m) {
    m.Field("x", &glm::quat::x);
    m.Field("y", &glm::quat::y);
    m.Field("z", &glm::quat::z);
    m.Field("w", &glm::quat::w);
  }
};

}  // namespace engine::meta
