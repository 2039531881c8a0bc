#include "game/art/ArtBuilders.h"

#include <cstdint>

#include "engine/render/TemplateFields.h"
#include "engine/scene/Templates.h"
#include "game/art/StreetBlock.h"
#include "game/art/ZombieFigure.h"

namespace game {

void RegisterArtBuilders() {
  engine::Templates::RegisterBuilder("Zombie", [](engine::GameObject& go, const nlohmann::json& a) {
    BuildZombie(go, engine::MeshBuilders::ReadFigureStyle(a, ZombieStyle()));
  });
  engine::Templates::RegisterBuilder("StreetBlock", [](engine::GameObject& go, const nlohmann::json& a) {
    namespace fields = engine::fields;
    BuildStreetBlock(go, fields::Float(a, "length", 38.0f), fields::Float(a, "width", 10.0f),
                     static_cast<uint32_t>(fields::Int(a, "seed", 1)));
  });
}

}  // namespace game
