#pragma once
// The game's figures made of rounded parts: zombies of each kind (skin tone, torn clothes, eyes that
// glow in some kinds, a heavier build for the fat one) and the hero. Each figure has the six limbs
// of the engine's figure ("Head", "Torso", "ArmL", "ArmR", "LegL", "LegR"), each its own child object
// with its origin at its joint, so animations swing them and limbs still come off at the joints.
// Limb meshes are shared between figures of one look.
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/meta/Members.h"

namespace engine {
class GameObject;
}

namespace game {

enum class ZombieKind { Walker, Runner, Fatty };
DL_ENUM_NAMES(ZombieKind, Walker, Runner, Fatty)

struct FigureLook {
  float height = 1.8f;
  engine::Color skin{0.47f, 0.55f, 0.42f, 1.0f};
  engine::Color shirt{0.3f, 0.32f, 0.4f, 1.0f};
  engine::Color trousers{0.2f, 0.22f, 0.28f, 1.0f};
  engine::Color shoes{0.1f, 0.09f, 0.08f, 1.0f};
  engine::Color hair{0.12f, 0.1f, 0.08f, 1.0f};
  engine::Color eyes{0.85f, 0.82f, 0.6f, 1.0f};
  float eyeGlow = 0.0f;     // 0: painted eyes; above 0 they shine (Runner: red)
  float girth = 1.0f;       // torso width and depth (Fatty 1.35)
  bool armsForward = true;  // the undead reach out; the hero's arms hang
  bool torn = true;         // rips showing skin, blood stains, a ragged hem
};

// The look of a zombie of `kind`; `seed` varies its clothes within the kind's palette.
FigureLook ZombieLook(ZombieKind kind, uint32_t seed);
// The hero: dark jacket, jeans, warm skin.
FigureLook HeroLook();

// Builds the six limbs under `target` (origin between the feet, facing +Z).
void BuildFigure(engine::GameObject& target, const FigureLook& look);

}  // namespace game
