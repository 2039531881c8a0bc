// The pass list as an offscreen frame runs it, at both quality levels.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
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

// Runs three offscreen frames of `scene` at the quality level; false when this machine has no
// offscreen OpenGL. The last frame is kept for reading back.
bool RunOffscreen(const char* scene, int quality, int width, int height) {
  engine::QualitySettings::SetQualityLevel(quality);
  engine::EngineConfig cfg;
  cfg.mode = engine::RunMode::Offscreen;
  cfg.firstScene = scene;
  cfg.maxFrames = 3;
  engine::Engine e(cfg);
  engine::Platform::Options o;
  o.mode = engine::RunMode::Offscreen;
  o.width = width;
  o.height = height;
  if (!engine::Platform::Init(e, o)) return false;
  engine::RenderSystem::SetKeepFrames(true);
  e.Run();
  return true;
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
    if (!RunOffscreen("PassListStreet", level.quality, 320, 200)) GTEST_SKIP() << "no offscreen OpenGL here";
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

namespace {

// A slab of a model under a light straight above shows its lit top at both levels (the camera's
// mirrored view winds front faces clockwise on screen).
TEST(PassList, ModelSurfacesFacingTheLightAreLit) {
  engine::SceneManager::RegisterBuilder("LitSlab", [](engine::Scene& scene) {
    engine::RenderSettings::ambientLight = {0, 0, 0, 1};
    engine::RenderSettings::groundAmbient = {0, 0, 0, 1};
    auto* cam = engine::GameObject::Create("Cam", &scene);
    cam->AddComponent<engine::Camera>();
    cam->transform().SetPosition({0, 5, -4});
    cam->transform().SetEulerAngles({50, 0, 0});
    auto* sun = engine::GameObject::Create("Sun", &scene);
    sun->AddComponent<engine::Light>()->intensity = 1.0f;
    sun->transform().SetEulerAngles({90, 0, 0});
    engine::ShapePart slab;
    slab.size = {10, 0.1f, 30};
    slab.at = {0, -0.05f, 10};
    slab.color = {0.5f, 0.5f, 0.5f, 1};
    engine::GameObject::Create("Slab", &scene)
        ->AddComponent<engine::MeshRenderer>(engine::BuildModel({slab}),
                                             std::make_shared<engine::Material>(glm::vec4(1)));
  });
  for (int level : {0, 1}) {
    if (!RunOffscreen("LitSlab", level, 160, 100)) GTEST_SKIP() << "no offscreen OpenGL here";
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::RenderSystem::ReadLastFrame(px, w, h));
    // The top faces the camera and the light: about half the slab's grey (0.5 x 1), not its
    // underside's darkness.
    const uint8_t* centre = &px[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
    EXPECT_GT(centre[0], 90) << "quality " << level;
    engine::Platform::Shutdown();
  }
  engine::QualitySettings::SetQualityLevel(1);
  engine::RenderSettings::Reset();
}

}  // namespace

namespace {

// Two slabs far apart, each under its own short-range lamp or none: a slab is lit by the lamps that
// reach it, whichever others the view has (each draw gets only the lights that reach it).
TEST(PassList, EachSurfaceIsLitByTheLampsThatReachIt) {
  struct Case {
    bool leftLamp, rightLamp;
  };
  static Case current;
  engine::SceneManager::RegisterBuilder("TwoLamps", [](engine::Scene& scene) {
    engine::RenderSettings::ambientLight = {0, 0, 0, 1};
    engine::RenderSettings::groundAmbient = {0, 0, 0, 1};
    auto* cam = engine::GameObject::Create("Cam", &scene);
    cam->AddComponent<engine::Camera>();
    cam->transform().SetPosition({0, 10, 0});
    cam->transform().SetEulerAngles({90, 0, 0});
    for (float x : {-4.0f, 4.0f}) {
      engine::ShapePart slab;
      slab.size = {4, 0.1f, 4};
      slab.color = {0.5f, 0.5f, 0.5f, 1};
      auto* go = engine::GameObject::Create("Slab", &scene);
      go->AddComponent<engine::MeshRenderer>(engine::BuildModel({slab}),
                                             std::make_shared<engine::Material>(glm::vec4(1)));
      go->transform().SetPosition({x, 0, 0});
      if (x < 0 ? current.leftLamp : current.rightLamp) {
        auto* lamp = engine::GameObject::Create("Lamp", &scene);
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::LightType::Point;
        light->intensity = 4;
        light->range = 2.5f;
        lamp->transform().SetPosition({x, 1.5f, 0});
      }
    }
  });
  const Case cases[] = {{true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    current = c;
    if (!RunOffscreen("TwoLamps", 0, 200, 100)) GTEST_SKIP() << "no offscreen OpenGL here";
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::RenderSystem::ReadLastFrame(px, w, h));
    auto at = [&](int x) { return px[(static_cast<size_t>(h / 2) * w + x) * 4]; };
    // Seen from above with the view mirrored or not: the lit side is the lamp's side.
    uint8_t a = at(w / 2 - w / 5), b = at(w / 2 + w / 5);
    int lit = (a > 80) + (b > 80), dark = (a < 20) + (b < 20);
    SCOPED_TRACE(testing::Message() << "lamps " << c.leftLamp << c.rightLamp << ": " << int(a) << ", "
                                    << int(b));
    EXPECT_EQ(lit, c.leftLamp + c.rightLamp);
    EXPECT_EQ(dark, 2 - lit);
    engine::Platform::Shutdown();
  }
  engine::QualitySettings::SetQualityLevel(1);
  engine::RenderSettings::Reset();
}

// A renderer with a far mesh draws it beyond its distance, and its own mesh nearer.
TEST(PassList, FarRenderersDrawTheirFarMesh) {
  static float farDistance = 0;
  engine::ShapePart round;
  round.shape = engine::ShapeKind::RoundedBox;
  round.size = {1, 1, 1};
  round.radius = 0.2f;
  round.segments = 3;
  static std::vector<engine::ShapePart> parts;
  parts = {round};
  engine::SceneManager::RegisterBuilder("FarCrate", [](engine::Scene& scene) {
    auto* cam = engine::GameObject::Create("Cam", &scene);
    cam->AddComponent<engine::Camera>();
    cam->transform().SetPosition({0, 0.5f, -10});
    auto* crate = engine::GameObject::Create("Crate", &scene);
    auto* r = crate->AddComponent<engine::MeshRenderer>(engine::BuildModel(parts),
                                                        std::make_shared<engine::Material>(glm::vec4(1)));
    r->farMesh = engine::BuildModel(engine::CoarseParts(parts, 0.0f));
    r->farDistance = farDistance;
  });
  const int fine = static_cast<int>(engine::BuildModel(parts)->triangleCount());
  const int coarse = static_cast<int>(engine::BuildModel(engine::CoarseParts(parts, 0.0f))->triangleCount());
  EXPECT_EQ(coarse, 12);  // the rounded box became a plain one
  for (auto [distance, triangles] : {std::pair{5.0f, coarse}, std::pair{50.0f, fine}}) {
    farDistance = distance;
    if (!RunOffscreen("FarCrate", 0, 160, 100)) GTEST_SKIP() << "no offscreen OpenGL here";
    EXPECT_EQ(engine::RenderSystem::LastStats().triangles, triangles) << "far from " << distance << " m";
    engine::Platform::Shutdown();
  }
  engine::QualitySettings::SetQualityLevel(1);
}

}  // namespace
