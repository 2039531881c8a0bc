#pragma once
// The texts, icons and description keys of missions, with their colour markup (highlighted parts
// are wrapped in "<color=#f5f>" ... "</color>"). Texts come through the language lookup.
#include <string>
#include <vector>

#include "game/books/MissionParamsHolder.h"

namespace game {

// A mission with its main task filled and its description key generated: (type, reward) leaves N
// at -1 and Z empty.
MissionParams MakeMission(EMissionType type, int reward, float n = -1.0f, std::string z = {});

namespace MissionTexts {

// The briefing: the description text with "<H>"/"</H>" highlighted, "#1" as the main task's N
// (rounded) and "#2" as its Z in quotes, both highlighted, then a space and the end text.
std::string GetBrief(const MissionParams& mission);
// The one-line text of the main or the side task; with `includeAim` ": N" follows (never for a
// run to the car). An empty string for a side task the mission does not have.
std::string GetShort(const MissionParams& mission, bool includeAim, bool forMainTask);
// The number shown as the target: 1 for a run to the car, else N rounded half to even.
int GetNeededNDesc(const MissionParams& mission, bool forMainTask);
// The main task's icon name (a sprite under "Sprites/MissionIco/").
std::string GetIcon(const MissionParams& mission);
// The description key of a generated mission, by its main task.
std::string GenerateDescKey(const MissionParams& mission);
// One of `keys`, chosen uniformly with the shared generator; empty for no keys.
std::string GetRandomDesc(const std::vector<std::string>& keys);

}  // namespace MissionTexts

}  // namespace game
