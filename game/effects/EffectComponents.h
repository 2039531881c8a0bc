#pragma once
// Registers the template components of the hit effects that live here ("BoneScaler"; the muzzle
// effects register with the weapons).

namespace game {

void RegisterEffectComponents();

}  // namespace game
