#include "core/timing/Rotator.h"

#include <nlohmann/json.hpp>

#include "engine/base/Time.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace core {

void Rotator::Update() { transform().Rotate(Rotation * engine::Time::deltaTime); }

void Rotator::Register() {
  engine::Templates::RegisterComponent<Rotator>("Rotator", [](engine::Component& c, const nlohmann::json& f) {
    if (auto it = f.find("Rotation"); it != f.end() && it->is_array() && it->size() == 3)
      static_cast<Rotator&>(c).Rotation = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  });
}

}  // namespace core
