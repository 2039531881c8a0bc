#include "game/art/ZombieFigure.h"

namespace game {

engine::MeshBuilders::FigureStyle ZombieStyle() {
  engine::MeshBuilders::FigureStyle st;
  st.armSize = {0.14f, 0.14f, 0.6f};
  st.armOffset = {0.0f, -0.05f, 0.28f};
  return st;
}

void BuildZombie(engine::GameObject& target, const engine::MeshBuilders::FigureStyle& style) {
  engine::MeshBuilders::Figure(target, style);
}

}  // namespace game
