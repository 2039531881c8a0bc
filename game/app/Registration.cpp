#include "game/app/Registration.h"

#include <cstdio>

#include "core/timing/Rotator.h"
#include "game/app/SceneRoots.h"

namespace game {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  core::Rotator::Register();
  RegisterAppComponents();
}

int RunTool(const std::vector<std::string>& args) {
  std::fprintf(stderr, "dreadlane: the save tool is not available in this build\n");
  return 2;
}

}  // namespace game
