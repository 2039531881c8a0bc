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
#include <nlohmann/json_fwd.hpp>

namespace engine {
class GameObject;
}

namespace game {

void BuildZombieKind(engine::GameObject& target, const nlohmann::json& args);
// Registers "ZombieKind" with engine::Templates.
void RegisterZombieKindBuilder();

}  // namespace game
