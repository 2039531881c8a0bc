/*
 * Turns the chosen environment's name into a template path once, at start.
 */
#include "game/run/EnviromentAmbience.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/app/A.h"
#include "game/run/EnviromentSwitcher.h"

namespace game {

void EnviromentAmbience::Start() {
  auto* env = A::EnviromentSwitcher.Get();
  // The switcher settles its place in Awake, before this reads it.
  const EEnviroment place = env ? env->CurrentPlace() : EEnviroment::Test;
  engine::Templates::Instantiate("Ambience/" + engine::meta::EnumName(place), &transform());
}

}  // namespace game
