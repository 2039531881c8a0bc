#pragma once
// The developer scene "Carnage": six zombie kinds from their templates a few metres in front of the
// camera, torn apart by the run's hit effects half a second in (a head blown off, both arms, a body
// burst, a hail of hits, an arm torn off, a dog's head), so the flying parts, blood spurts, pinned
// splashes and pools can be looked at. Opened with `dreadlane --scene Carnage`; a screenshot at frame 45
// catches the parts in the air.

namespace game {

// Registers the scene builder "Carnage".
void RegisterCarnageScene();

}  // namespace game
