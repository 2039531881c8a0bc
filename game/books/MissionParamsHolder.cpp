#include "game/books/MissionParamsHolder.h"

#include "game/data/Extensions.h"

namespace game {

MissionTask& MissionParams::MainTask() {
  if (Tasks.empty()) Tasks.emplace_back();
  return Tasks.front();
}

const MissionTask& MissionParams::MainTask() const {
  if (!Tasks.empty()) return Tasks.front();
  if (_emptyMain.empty()) _emptyMain.emplace_back();
  return _emptyMain.front();
}

bool MissionParams::IsNight() const { return game::IsNight(Enviroment); }

}  // namespace game
