#pragma once
// Ties the weapons, targeting, attack, marker and run music to the run's main objects (A's
// references, the current mission, the pause flag). Installed once; every link reads the run's
// objects when it is used, so outside a run they answer "nothing" (no objects, not paused).
namespace game {
void InstallFightLinks();
// Zeroes the run's shot figures (the run report's shots and hits).
void ResetFightFigures();
}  // namespace game
