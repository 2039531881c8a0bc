#include "engine/physics/PhysicsComponents.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {
using Json = nlohmann::json;

float Num(const Json& j, const char* field, float def) {
  auto it = j.find(field);
  if (it == j.end()) return def;
  if (!it->is_number()) throw std::invalid_argument(std::string(field) + " must be a number");
  return it->get<float>();
}
bool Bool(const Json& j, const char* field, bool def) {
  auto it = j.find(field);
  if (it == j.end()) return def;
  if (!it->is_boolean()) throw std::invalid_argument(std::string(field) + " must be true or false");
  return it->get<bool>();
}
glm::vec3 Vec(const Json& j, const char* field, glm::vec3 def) {
  auto it = j.find(field);
  if (it == j.end()) return def;
  if (it->is_number()) return glm::vec3(it->get<float>());
  if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
      !(*it)[2].is_number())
    throw std::invalid_argument(std::string(field) + " must be [x, y, z]");
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void ReadCollider(Collider& c, const Json& j) {
  c.SetCenter(Vec(j, "center", c.center()));
  c.SetTrigger(Bool(j, "isTrigger", c.isTrigger()));
  c.SetMaterial(Num(j, "friction", c.friction()), Num(j, "bounciness", c.bounciness()));
}

unsigned ConstraintByName(const std::string& n) {
  static const std::pair<const char*, unsigned> kNames[] = {{"None", kConstraintsNone},
                                                            {"FreezePositionX", kFreezePositionX},
                                                            {"FreezePositionY", kFreezePositionY},
                                                            {"FreezePositionZ", kFreezePositionZ},
                                                            {"FreezeRotationX", kFreezeRotationX},
                                                            {"FreezeRotationY", kFreezeRotationY},
                                                            {"FreezeRotationZ", kFreezeRotationZ},
                                                            {"FreezePosition", kFreezePosition},
                                                            {"FreezeRotation", kFreezeRotation},
                                                            {"FreezeAll", kFreezeAll}};
  for (auto& [name, v] : kNames)
    if (n == name) return v;
  throw std::invalid_argument("unknown constraint \"" + n + "\"");
}
}  // namespace

void RegisterPhysicsComponents() {
  Templates::RegisterComponent<BoxCollider>("BoxCollider", [](Component& c, const Json& j) {
    auto& b = static_cast<BoxCollider&>(c);
    ReadCollider(b, j);
    b.SetSize(Vec(j, "size", b.size()));
  });
  Templates::RegisterComponent<SphereCollider>("SphereCollider", [](Component& c, const Json& j) {
    auto& s = static_cast<SphereCollider&>(c);
    ReadCollider(s, j);
    s.SetRadius(Num(j, "radius", s.radius()));
  });
  Templates::RegisterComponent<CapsuleCollider>("CapsuleCollider", [](Component& c, const Json& j) {
    auto& s = static_cast<CapsuleCollider&>(c);
    ReadCollider(s, j);
    s.SetRadius(Num(j, "radius", s.radius()));
    s.SetHeight(Num(j, "height", s.height()));
    s.SetDirection(static_cast<int>(Num(j, "direction", static_cast<float>(s.direction()))));
  });
  Templates::RegisterComponent<Rigidbody>("Rigidbody", [](Component& c, const Json& j) {
    auto& r = static_cast<Rigidbody&>(c);
    r.SetMass(Num(j, "mass", r.mass()));
    r.SetKinematic(Bool(j, "isKinematic", r.isKinematic()));
    r.SetUseGravity(Bool(j, "useGravity", r.useGravity()));
    r.SetDrag(Num(j, "drag", r.drag()));
    r.SetAngularDrag(Num(j, "angularDrag", r.angularDrag()));
    if (j.contains("freezeRotation")) r.SetFreezeRotation(Bool(j, "freezeRotation", false));
    if (auto it = j.find("constraints"); it != j.end()) {
      unsigned k = 0;
      if (it->is_number_unsigned() || it->is_number_integer())
        k = it->get<unsigned>();
      else if (it->is_string())
        k = ConstraintByName(it->get<std::string>());
      else if (it->is_array())
        for (auto& n : *it) {
          if (!n.is_string()) throw std::invalid_argument("constraints must be names");
          k |= ConstraintByName(n.get<std::string>());
        }
      else
        throw std::invalid_argument("constraints must be a number or names");
      r.SetConstraints(k);
    }
  });
}

}  // namespace engine
