// The pass list as an offscreen frame runs it, at both quality levels.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using engine::RenderPass;

void BuildLitStreet(engine::Scene& scene) {
  engine::RenderSettings::sky = true;
  auto* cam = engine::GameObject::Create("Cam", &scene);
  cam->AddComponent<engine::Camera>();
  cam->transform().SetPosition({0, 3, -6});
  cam->transform().SetEulerAngles({15, 0, 0});
  engine::GameObject::Create("Moon", &scene)->AddComponent<engine::Light>()->intensity = 0.4f;
  auto* ground = engine::GameObject::Create("Ground", &scene);
  engine::MeshBuilders::AddPart(*ground, "Road", "Box", {10, 0.1f, 30}, {0, -0.05f, 10},
                                engine::Material::Flat({0.2f, 0.2f, 0.22f, 1}));
  auto* crate = engine::GameObject::Create("Crate", &scene);
  engine::MeshBuilders::AddPart(*crate, "Body", "Box", {1, 1, 1}, {0, 0.5f, 0},
                                engine::Material::Flat({0.5f, 0.3f, 0.2f, 1}));
  crate->AddComponent<engine::BlobShadow>();
  crate->transform().SetPosition({0, 0, 3});
}

struct Level {
  int quality;
  std::vector<RenderPass> passes;
};

TEST(PassList, OffscreenFramesRunThePassesOfTheirQualityLevel) {
  using P = RenderPass;
  const Level levels[] = {{1, {P::Shadow, P::Opaque, P::Sky, P::Transparent, P::Post, P::Interface}},
                          {0, {P::Opaque, P::Sky, P::Transparent, P::Interface}}};
  engine::SceneManager::RegisterBuilder("PassListStreet", BuildLitStreet);
  for (const Level& level : levels) {
    engine::QualitySettings::SetQualityLevel(level.quality);
    engine::EngineConfig cfg;
    cfg.mode = engine::RunMode::Offscreen;
    cfg.firstScene = "PassListStreet";
    cfg.maxFrames = 3;
    engine::Engine e(cfg);
    engine::Platform::Options o;
    o.mode = engine::RunMode::Offscreen;
    o.width = 320;
    o.height = 200;
    if (!engine::Platform::Init(e, o)) GTEST_SKIP() << "no offscreen OpenGL here";
    e.Run();
    const auto& stats = engine::RenderSystem::LastStats();
    EXPECT_EQ(stats.passes, level.passes) << "quality " << level.quality;
    if (level.quality == 0) {
      EXPECT_EQ(stats.blobShadows, 1);
      EXPECT_EQ(stats.shadowCasters, 0);
    } else {
      EXPECT_EQ(stats.blobShadows, 0);
      EXPECT_GT(stats.shadowCasters, 0);
    }
    engine::Platform::Shutdown();
  }
  engine::QualitySettings::SetQualityLevel(1);
  engine::RenderSettings::Reset();
}

}  // namespace
