#pragma once
// The developer scene "Gallery": every interface control, texts in the three languages, a street
// block with figures under fog, lights and a particle effect. Opened with `dreadlane --scene Gallery`.

namespace game {

// Registers the scene builder "Gallery" (and the engine's render and interface components it uses).
void RegisterGalleryScene();

}  // namespace game
