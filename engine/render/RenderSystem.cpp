/*
 * Runs a frame from clearing to the window: the 3D scene goes to a texture or directly to the
 * output, is stretched and treated by the post pass if it went to a texture, and then gets the
 * overlays on top. All state sits in one static State reached through S(), so everything here
 * belongs to the thread that owns the GL context. InitGL must succeed before the drawing calls do
 * anything, since they return early until it sets `ready`. RenderFrame fills the statistics and,
 * if frames are kept, leaves the picture that ReadLastFrame and WriteScreenshot read; EndFrame
 * then limits how far the CPU runs ahead.
 */
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <stb/stb_image_write.h>
#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0;
  void Make(int width, int height, bool withDepth) {
    // Cheap to call per frame, because matching sizes return at once. A new size frees the old
    // objects first, and the new framebuffer stays bound afterwards, which InitGL's completeness
    // check depends on. withDepth counts only when the objects are made.
    if (w == width && h == height && fbo) return;
    Free();
    w = width;
    h = height;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
  }
  void Free() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    w = h = 0;
  }
};

// `scene` and `frame` are made on demand by RenderFrame; `frame` is also made once in InitGL to
// prove that the context can complete such a buffer.
struct State {
  bool ready = false;
  uint32_t generation = 0;
  bool drewFrame = false;
  bool keepFrames = false;
  Target scene;  // 3D at the quality's resolution scale
  Target frame;  // full size, the interface on top; read for screenshots
  RenderStats stats;
  int frames = 0;
  GLsync inFlight = nullptr;  // the fence of the frame last shown
  std::map<int, RenderSystem::Overlay> overlays;
  int nextOverlay = 1;
};
State& S() {
  static State s;
  return s;
}

}  // namespace

bool RenderSystem::InitGL(int width, int height) {
  auto& s = S();
  if (epoxy_gl_version() < 33) {
    Log::Error("Renderer: OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version()));
    return false;
  }
  s.frame.Make(width, height, true);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("Renderer: frame buffer incomplete");
    return false;
  }
  // Raised before SceneRenderer::Init, so that whatever is made from there on already belongs to
  // the new generation.
  ++s.generation;
  if (!SceneRenderer::Init()) return false;
  s.frames = 0;
  s.ready = true;
  return true;
}

void RenderSystem::ShutdownGL() {
  auto& s = S();
  if (!s.ready) return;
  if (s.inFlight) glDeleteSync(s.inFlight);
  s.inFlight = nullptr;
  SceneRenderer::Shutdown();
  s.scene.Free();
  s.frame.Free();
  s.ready = false;
  s.drewFrame = false;
}

bool RenderSystem::glReady() { return S().ready; }
uint32_t RenderSystem::contextGeneration() { return S().generation; }

void RenderSystem::SetKeepFrames(bool keep) { S().keepFrames = keep; }

void RenderSystem::RenderFrame(int width, int height) {
  auto& s = S();
  if (!s.ready || width <= 0 || height <= 0) return;
  s.stats = RenderStats{};
  // The statistics start afresh with each frame, so the running count lives in State and is copied
  // in.
  s.stats.frames = ++s.frames;
  RenderFeatures features = RenderFeatures::ForQuality(QualitySettings::GetQualityLevel());
  // Without a camera there is no scene to treat. Dropping the effects takes Post out of the pass
  // list, so at full scale nothing needs the scene texture.
  if (RenderRegistry::cameras().empty()) features.bloom = features.vignette = features.edgeTint = false;
  const std::vector<RenderPass> passes = PassList(features);
  const bool post = std::find(passes.begin(), passes.end(), RenderPass::Post) != passes.end();
  float scale = Screen::renderScale();
  // Rounded to the nearest pixel and kept at 1 or more: 1366 at scale 0.75 is 1024.5, plus 0.5
  // gives 1025.
  int sw = std::max(1, static_cast<int>(width * scale + 0.5f));
  int sh = std::max(1, static_cast<int>(height * scale + 0.5f));
  bool scaled = sw != width || sh != height;
  // The 3D goes to a texture of its own when the screen effects read it or it is drawn at another
  // size; the finished frame goes to the window's own buffer unless it is kept (screenshots), which
  // saves a full-size copy per frame.
  bool offscreen3d = scaled || post;
  if (s.keepFrames) s.frame.Make(width, height, true);
  GLuint frameFbo = s.keepFrames ? s.frame.fbo : 0;
  if (offscreen3d) s.scene.Make(sw, sh, true);
  GLuint fbo3d = offscreen3d ? s.scene.fbo : frameFbo;
  int w3d = offscreen3d ? sw : width, h3d = offscreen3d ? sh : height;

  // Shadow, Opaque, Sky, Transparent: per camera.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo3d);
  glViewport(0, 0, w3d, h3d);
  glm::vec4 clear{0, 0, 0, 1};
  if (auto* scene = SceneManager::ActiveScene()) clear = scene->clearColor;
  // Both the scissor box and the depth mask limit glClear, so a setting left over from the last
  // frame would leave parts uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SceneRenderer::DrawCameras(w3d, h3d, features, s.stats);

  // Post: the screen effects stretch the scene to full size on the way; without them the same pass
  // only stretches it (cheaper on software renderers than a blit).
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
  if (offscreen3d) SceneRenderer::DrawPost(s.scene.color, sw, sh, width, height, features, s.stats);
  // Interface.
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
  glViewport(0, 0, width, height);
  // Goes over a copy, so an overlay may add or remove overlays while it runs; the change shows in
  // the next frame. Ids grow with registration, and the map's order is therefore the drawing
  // order.
  for (auto& [id, overlay] : std::map<int, Overlay>(s.overlays)) {
    // An overlay that throws loses its own drawing, while the ones after it and the copy to the
    // window still happen.
    try {
      overlay(width, height);
    } catch (const std::exception& e) {
      Log::Error(std::string("Renderer: overlay failed: ") + e.what());
    }
  }
  s.stats.passes.push_back(RenderPass::Interface);
  if (frameFbo != 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // True only when the picture went into `frame`; what was drawn straight to the window cannot be
  // read back later.
  s.drewFrame = frameFbo != 0;
}

bool RenderSystem::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  auto& s = S();
  if (!s.ready || !s.drewFrame) return false;
  width = s.frame.w;
  height = s.frame.h;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame.fbo);
  // Packs rows without padding, as the stride of width * 4 below expects.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)  // GL rows start at the bottom
    std::copy_n(rows.data() + (height - 1 - y) * stride, stride, rgba.data() + y * stride);
  // Blending leaves varying alpha values in the buffer, which would make the saved picture partly
  // see-through.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool RenderSystem::WriteScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadLastFrame(rgba, w, h)) {
    Log::Error("Screenshot: no frame was kept, nothing written to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    Log::Error("Screenshot: could not write " + path);
    return false;
  }
  Log::Info("Screenshot written to " + path);
  return true;
}

void RenderSystem::Finish() {
  if (S().ready) glFinish();
}

void RenderSystem::EndFrame() {
  auto& s = S();
  if (!s.ready) return;
  if (s.inFlight) {
    // Waits two seconds at most (the limit is in nanoseconds), so a stalled GPU does not hang the
    // program. The flush bit makes sure that the fence itself has been sent; otherwise the wait
    // could run to its limit.
    glClientWaitSync(s.inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, 2'000'000'000ull);
    glDeleteSync(s.inFlight);
  }
  s.inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

const RenderStats& RenderSystem::LastStats() { return S().stats; }
RenderStats& RenderSystem::MutableStats() { return S().stats; }

int RenderSystem::AddOverlay(Overlay overlay) {
  // Ids start at 1 and are not reused, so an id already removed cannot hit a later overlay.
  int id = S().nextOverlay++;
  S().overlays.emplace(id, std::move(overlay));
  return id;
}
void RenderSystem::RemoveOverlay(int id) { S().overlays.erase(id); }

}  // namespace engine
