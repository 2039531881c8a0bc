/*
 * Makes BoneScaler available to templates, filled in from the fields it describes.
 */
#include "game/effects/EffectComponents.h"

#include "engine/scene/DescribedFields.h"
#include "game/effects/BoneScaler.h"

namespace game {

void RegisterEffectComponents() { engine::RegisterDescribedComponent<BoneScaler>("BoneScaler"); }

}  // namespace game
