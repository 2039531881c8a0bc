#include "game/app/Registration.h"

#include <cstdio>

#include "core/timing/Rotator.h"
#include "game/app/SceneRoots.h"
#include "game/data/SaveTool.h"

namespace game {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  core::Rotator::Register();
  RegisterAppComponents();
}

int RunTool(const std::vector<std::string>& args) { return RunSaveTool(args); }

}  // namespace game
