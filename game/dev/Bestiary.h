#pragma once
// The developer scene "Bestiary": the thirteen zombie kinds from their templates, in two rows on a street
// block, each playing one of its animations. Opened with `dreadlane --scene Bestiary`.

namespace game {

// Registers the scene builder "Bestiary".
void RegisterBestiaryScene();

}  // namespace game
