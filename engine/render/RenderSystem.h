#pragma once
// The frame's drawing: the pass list of RenderPasses.h for the quality level. Every enabled camera
// draws the renderers it sees (with the sky, fog, ambient colour, shadows and lights of the scene's
// RenderSettings), the screen effects go over the scene at the high level, then the overlay passes
// (the interface canvas) draw on top at full screen size. Only the platform calls InitGL/RenderFrame,
// with a current OpenGL 3.3 context; headless runs never call them and nothing here touches GL
// outside them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderPasses.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  int renderers = 0;  // renderers drawn (after culling)
  int uiQuads = 0;
  int shadowCasters = 0;  // draws into the shadow map
  int blobShadows = 0;
  int particles = 0;
  int frames = 0;                  // frames drawn since InitGL
  std::vector<RenderPass> passes;  // the passes the last frame ran, in order
};

class RenderSystem {
 public:
  // Creates the frame buffers and shaders. False (and logs why) when the context cannot run them.
  static bool InitGL(int width, int height);
  static void ShutdownGL();
  static bool glReady();
  // Changes with every InitGL: GPU copies made under an older context are stale and are made again.
  static uint32_t contextGeneration();
  // Draws one frame into the frame buffer, then copies it to the window's back buffer.
  static void RenderFrame(int width, int height);
  // Whether frames are kept in a frame buffer of our own (then copied to the window) so that the
  // last one can be read back. Off, and with the full render scale, frames go straight to the window.
  static void SetKeepFrames(bool keep);
  // The last frame drawn, RGBA rows from the top. False when nothing was kept.
  static bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  // Writes the last frame as a PNG. False (and logs) when it cannot.
  static bool WriteScreenshot(const std::string& path);
  // Waits until the GPU has finished every command given so far (benchmarks).
  static void Finish();
  // Called after each frame is shown: waits for the frame before it to finish and fences this one,
  // so at most one frame is in flight. Without it a renderer with no display (offscreen) queues
  // frames without bound, growing memory and reporting frames it has not drawn.
  static void EndFrame();
  static const RenderStats& LastStats();
  static RenderStats& MutableStats();

  // Overlay passes drawn after the 3D scene, in registration order, at full screen size (the
  // interface canvas registers one). Returns an id for RemoveOverlay.
  using Overlay = std::function<void(int width, int height)>;
  static int AddOverlay(Overlay overlay);
  static void RemoveOverlay(int id);
};

}  // namespace engine
