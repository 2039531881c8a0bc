/*
 * Draws one name from the list on Awake and activates the child that carries it, leaving the other
 * children as they are; an empty list or an unknown name only logs an error.
 */
#include "game/run/RandomEnabled.h"

#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"

namespace game {

void RandomEnabled::Awake() {
  if (list.empty()) {
    engine::Log::Error("List count == 0. Returned Default");
    return;
  }
  const auto& name = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  if (auto* go = core::FindChildWithName(gameObject(), name))
    go->SetActive(true);
  else
    engine::Log::Error("RandomEnabled on " + gameObject().name() + ": no child named " + name);
}

}  // namespace game
