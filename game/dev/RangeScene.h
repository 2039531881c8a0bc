#pragma once
// The developer scene "Range": the player's rig with his two weapons on a night street, zombies
// walking in from ahead, fire held all the time and a weapon switch every few seconds. It shows the
// weapons, the aim marker and the muzzle flashes, and at quit prints one JSON line with the shots
// fired, the objects hit and the kills. `dreadlane --scene Range` (add --headless --frames N, or
// --offscreen --frames N --screenshot range.png).
namespace game {
void RegisterRangeScene();
}
