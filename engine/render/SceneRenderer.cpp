#include <epoxy/gl.h>

#include "engine/render/RenderSystem.h"

namespace engine {
bool InitSceneRenderer() { return true; }
void ShutdownSceneRenderer() {}
void DrawScenes(int, int, RenderStats&) {}
}  // namespace engine
