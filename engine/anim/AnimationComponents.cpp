#include "engine/anim/AnimationComponents.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Templates.h"

namespace engine {

void RegisterAnimationComponents() {
  Templates::RegisterComponent<Animator>("Animator", [](Component& c, const nlohmann::json& j) {
    auto& a = static_cast<Animator&>(c);
    if (auto it = j.find("controller"); it != j.end()) {
      if (it->is_string()) a.SetController(AnimatorController::Load(it->get<std::string>()));
      else a.SetController(AnimatorController::FromJson(*it));
    }
    a.speed = j.value("speed", a.speed);
  });
  Templates::RegisterComponent<Animation>("Animation", [](Component& c, const nlohmann::json& j) {
    auto& a = static_cast<Animation&>(c);
    if (auto it = j.find("clips"); it != j.end()) {
      if (!it->is_array()) throw std::invalid_argument("clips must be a list of paths");
      for (auto& p : *it) a.AddClip(AnimationClip::Load(p.get<std::string>()));
    }
    if (j.contains("defaultClip")) a.defaultClip = j.at("defaultClip").get<std::string>();
    a.playAutomatically = j.value("playAutomatically", a.playAutomatically);
    a.speed = j.value("speed", a.speed);
  });
}

}  // namespace engine
