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

#include "engine/base/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "game/app/Registration.h"
#include "game/dev/StreetAtNight.h"

namespace {

// The night street builds from its templates without a single error and keeps going headless: the
// zombies walk, the hero fires and the effects emit.
TEST(StreetAtNight, BuildsFromItsTemplatesAndPlaysHeadless) {
  game::RegisterAll();
  ASSERT_TRUE(engine::SceneManager::HasScene("StreetAtNight"));
  engine::LogCapture log;
  engine::EngineConfig cfg;
  cfg.firstScene = "StreetAtNight";
  engine::Engine e(cfg);
  for (int i = 0; i < 90; ++i) e.Frame();
  EXPECT_FALSE(log.Contains("", engine::LogLevel::Error));
  auto* scene = engine::SceneManager::ActiveScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->Find("Hero"), nullptr);
  EXPECT_NE(scene->Find("Zombie8"), nullptr);
  int lights = 0, emitting = 0;
  for (auto* l : engine::RenderRegistry::lights()) lights += l->type != engine::LightType::Directional;
  for (auto* p : engine::RenderRegistry::particleSystems()) emitting += p->particleCount() > 0;
  EXPECT_GE(lights, 4);    // lamps, the burning barrel, the muzzle flash
  EXPECT_GE(emitting, 5);  // rain, splashes, fire, smoke and the shots' effects
}

}  // namespace
