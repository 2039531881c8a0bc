/*
 * Ties the map's component types to the names they are registered under. The string passed is
 * separate from the C++ type, so renaming a class does not change it, while editing the string
 * does.
 */
#include "game/map/MapRegistration.h"

#include "engine/scene/DescribedFields.h"
#include "game/map/DailyButton.h"
#include "game/map/MapLines.h"
#include "game/map/MissionBriefDialogGist.h"
#include "game/map/MissionCardContext.h"
#include "game/map/MissionMapGist.h"
#include "game/screens/MissionStarsSubgist.h"
#include "game/map/MissionsButtonsSpawner.h"

namespace game {

void RegisterMapComponents() {
  core::RegisterGist<MissionMapGist>("MissionMapGist");
  core::RegisterGist<MissionBriefDialogGist>("MissionBriefDialogGist");
  core::RegisterGist<MissionCardContext>("MissionCardContext");
  core::RegisterGist<MissionStarsSubgist>("MissionStarsSubgist");
  core::RegisterGist<DailyButton>("DailyButton");
  core::RegisterGist<EndlessButtonSubgist>("EndlessButtonSubgist");
  engine::RegisterDescribedComponent<MissionsButtonsSpawner>("MissionsButtonsSpawner");
  // MapLines derives straight from engine::Component, not from a gist class; its string matches
  // what TypeName returns.
  engine::RegisterDescribedComponent<MapLines>("MapLines");
}

}  // namespace game
