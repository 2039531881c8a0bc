#pragma once
// The look of each zombie kind: the zombie figure (six detachable limbs: "Head", "Torso", "ArmL",
// "ArmR", "LegL", "LegR") with what sets a kind apart fixed to its limbs, so it comes off with them.
// Template builder "ZombieKind" with the zombie figure's arguments ("height", "skin", "shirt",
// "trousers") and:
//   "bulk"      torso width and depth factor (1)
//   "helmet"    colour of a helmet on the head        "vest"   colour of an armoured vest
//   "hair"      colour of long hair                    "hood"   colour of a hood
//   "tank"      colour of an air tank on the back      "spots"  colour of glowing boils
//   "headScale" factor on the head (1)
//   "quadruped" true: a dog (front legs "ArmL"/"ArmR", hind legs "LegL"/"LegR"), "height" its shoulder
// The root is scaled to the height: the limbs stand where the kind's animation clips expect them.
#include <optional>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/Members.h"

namespace engine {
class GameObject;
}

namespace game {

// The figure is built at its rig's size (the size the animation clips are made for) and its root scaled
// to "height".
constexpr float kBipedRigHeight = 1.8f;
constexpr float kDogRigHeight = 0.7f;

struct ZombieKindArgs {
  float bulk = 1;
  float headScale = 1;
  bool quadruped = false;
  std::optional<engine::Color> helmet, vest, hair, hood, tank, spots;
  static void Describe(engine::meta::Members<ZombieKindArgs>& m) {
    m.Field("height", &ZombieKindArgs::Height);
    m.Field("skin", &ZombieKindArgs::Skin);
    m.Field("shirt", &ZombieKindArgs::Shirt);
    m.Field("trousers", &ZombieKindArgs::Trousers);
    m.Field("bulk", &ZombieKindArgs::bulk);
    m.Field("headScale", &ZombieKindArgs::headScale);
    m.Field("quadruped", &ZombieKindArgs::quadruped);
    m.Field("helmet", &ZombieKindArgs::helmet);
    m.Field("vest", &ZombieKindArgs::vest);
    m.Field("hair", &ZombieKindArgs::hair);
    m.Field("hood", &ZombieKindArgs::hood);
    m.Field("tank", &ZombieKindArgs::tank);
    m.Field("spots", &ZombieKindArgs::spots);
  }
  // The zombie figure's arguments.
  float Height = 1.8f;
  engine::Color Skin{0.45f, 0.6f, 0.4f, 1}, Shirt{0.35f, 0.3f, 0.45f, 1}, Trousers{0.25f, 0.25f, 0.3f, 1};
};

void BuildZombieKind(engine::GameObject& target, const ZombieKindArgs& args);
// Registers "ZombieKind" with engine::Templates.
void RegisterZombieKindBuilder();

}  // namespace game
