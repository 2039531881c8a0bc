#include "engine/anim/AnimationComponents.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/Templates.h"

namespace engine {

void RegisterAnimationComponents() {
  Templates::RegisterComponent<Animator>("Animator", [](Component& c, const nlohmann::json& j) {
    auto& a = static_cast<Animator&>(c);
    // "controller": a resource path or an inline controller description.
    if (auto it = j.find("controller"); it != j.end()) {
      if (it->is_string())
        a.SetController(AnimatorController::Load(it->get<std::string>()));
      else
        a.SetController(AnimatorController::FromJson(*it));
    }
    ReadDescribedFields(meta::TypeOf<Animator>(), &a, j);
  });
  Templates::RegisterComponent<Animation>("Animation", [](Component& c, const nlohmann::json& j) {
    auto& a = static_cast<Animation&>(c);
    // "clips": resource paths, added first so that a written "defaultClip" wins over the first clip.
    if (auto it = j.find("clips"); it != j.end()) {
      if (!it->is_array()) throw std::invalid_argument("clips must be a list of paths");
      for (auto& p : *it) a.AddClip(AnimationClip::Load(p.get<std::string>()));
    }
    ReadDescribedFields(meta::TypeOf<Animation>(), &a, j);
  });
}

}  // namespace engine
