/*
 * Describes a figure with arms held forward and builds one from the Walker look.
 */
#include "game/art/ZombieFigure.h"

#include "game/art/FigureParts.h"

namespace game {

engine::MeshBuilders::FigureStyle ZombieStyle() {
  engine::MeshBuilders::FigureStyle st;
  st.armSize = {0.14f, 0.14f, 0.6f};
  st.armOffset = {0.0f, -0.05f, 0.28f};
  return st;
}

void BuildZombie(engine::GameObject& target, const engine::MeshBuilders::FigureStyle& style) {
  FigureLook look = ZombieLook(ZombieKind::Walker, 0);
  // Height and the three colours come from the style; everything else stays as the Walker look
  // sets it.
  look.height = style.height;
  look.skin = style.skin;
  look.shirt = style.shirt;
  look.trousers = style.trousers;
  BuildFigure(target, look);
}

}  // namespace game
