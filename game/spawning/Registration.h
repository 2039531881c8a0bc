#pragma once

namespace game {

// Registers the spawning components (spawn manager, providers, special objects) and the enemy components
// (controllers, view, limbs) for templates. Called once at start-up.
void RegisterSpawnAndEnemyComponents();

}  // namespace game
