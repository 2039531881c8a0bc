#pragma once
// The zombie's look: a figure of rounded parts (FigureParts.h) with the arms stretched forward.
#include "engine/render/MeshBuilders.h"

namespace game {

// A figure style with the zombie's forward-stretched arms and the default zombie colours.
engine::MeshBuilders::FigureStyle ZombieStyle();

// Builds a zombie figure under `target` in the style's colours (six limbs as child objects, as
// engine::MeshBuilders::Figure).
void BuildZombie(engine::GameObject& target, const engine::MeshBuilders::FigureStyle& style = ZombieStyle());

}  // namespace game
