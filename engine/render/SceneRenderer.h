#pragma once
// The OpenGL side of the 3D passes (see RenderPasses.h): for every enabled camera, lowest depth
// first, the sun's shadow map, the opaque surfaces with blob shadows, the sky and the blended
// surfaces and particles; then the screen effects over the finished scene. RenderSystem::RenderFrame
// runs the pass list and calls these with a current context; nothing here is called headless.
#include <vector>

#include "engine/render/RenderPasses.h"

namespace engine {

struct RenderStats;

class SceneRenderer {
 public:
  // Compiles the shaders and makes the buffers. False (and logs why) when the context cannot.
  static bool Init();
  static void Shutdown();
  // Draws every enabled camera into the bound frame buffer of `width` x `height`, appending the
  // passes it ran to stats.passes (the first camera's).
  static void DrawCameras(int width, int height, const RenderFeatures& features, RenderStats& stats);
  // The Post pass: the scene's colour texture (`width` x `height`) with bloom, vignette and edge
  // tint into the bound frame buffer of `outWidth` x `outHeight`. With none of them it only
  // stretches the scene (and is not a Post pass).
  static void DrawPost(unsigned sceneColor, int width, int height, int outWidth, int outHeight,
                       const RenderFeatures& features, RenderStats& stats);
};

}  // namespace engine
