#include "game/dev/Gallery.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace {

// Draws the gallery offscreen (when this machine can) and leaves the picture in the build folder.
TEST(Gallery, RendersOffscreenWithMeshesAndText) {
  game::RegisterGalleryScene();
  ASSERT_TRUE(engine::SceneManager::HasScene("Gallery"));
  engine::EngineConfig cfg;
  cfg.mode = engine::RunMode::Offscreen;
  cfg.firstScene = "Gallery";
  cfg.maxFrames = 30;
  engine::Engine e(cfg);
  engine::Platform::Options o;
  o.mode = engine::RunMode::Offscreen;
  o.screenshotPath = std::string(DL_TEST_BINARY_DIR) + "/gallery.png";
  if (!engine::Platform::Init(e, o)) GTEST_SKIP() << "no offscreen OpenGL here";
  e.Run();
  auto stats = engine::RenderSystem::LastStats();
  engine::Platform::Shutdown();
  EXPECT_GT(stats.drawCalls, 5);
  EXPECT_GT(stats.triangles, 100);
}

}  // namespace
