// The pass list as an offscreen frame runs it, at both quality levels.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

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

namespace {

// The ground under a slanting sun, with a one-sided plane facing the sun, a box and a double-sided
// plane facing away from it floating over three spots: each throws its shadow beside itself
// (casters draw their faces towards the light, double-sided ones both), counted as the dark ground
// pixels a frame has over one where nothing casts.
TEST(PassList, CastersOfEveryKindThrowTheirShadows) {
  static bool casting = true;
  engine::SceneManager::RegisterBuilder("Casters", [](engine::Scene& scene) {
    engine::RenderSettings::ambientLight = {0.05f, 0.05f, 0.05f, 1};
    engine::RenderSettings::groundAmbient = {0.05f, 0.05f, 0.05f, 1};
    engine::RenderSettings::shadowStrength = 1.0f;
    auto* cam = engine::GameObject::Create("Cam", &scene);
    cam->AddComponent<engine::Camera>();
    cam->transform().SetPosition({0, 12, 0});
    cam->transform().SetEulerAngles({90, 0, 0});
    auto* sun = engine::GameObject::Create("Sun", &scene);
    sun->AddComponent<engine::Light>()->intensity = 1.0f;
    sun->transform().SetEulerAngles({60, 0, 0});
    engine::ShapePart ground;
    ground.size = {16, 0.1f, 16};
    ground.at = {0, -0.05f, 0};
    ground.color = {0.8f, 0.8f, 0.8f, 1};
    engine::GameObject::Create("Ground", &scene)
        ->AddComponent<engine::MeshRenderer>(engine::BuildModel({ground}),
                                             std::make_shared<engine::Material>(glm::vec4(1)))
        ->castShadows = false;
    auto add = [&](std::shared_ptr<engine::Mesh> mesh, bool doubleSided, float x, float flipX) {
      auto m = std::make_shared<engine::Material>(glm::vec4(1));
      m->doubleSided = doubleSided;
      auto* go = engine::GameObject::Create("Caster", &scene);
      go->AddComponent<engine::MeshRenderer>(std::move(mesh), m)->castShadows = casting;
      go->transform().SetPosition({x, 2, 0});
      go->transform().SetEulerAngles({flipX, 0, 0});
      go->transform().SetLocalScale({0.15f, 0.15f, 0.15f});
    };
    engine::ShapePart box;
    box.size = {10, 10, 10};
    add(engine::Mesh::Plane(10, 10), false, -4, 0);
    add(engine::BuildModel({box}), false, 0, 0);
    add(engine::Mesh::Plane(10, 10), true, 4, 180);
  });
  // Dark pixels in the band of ground around each spot (the spots lie along one row seen from above,
  // mirrored or not).
  auto darkBands = [&]() -> std::vector<int> {
    if (!RunOffscreen("Casters", 1, 320, 320)) return {};
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(engine::RenderSystem::ReadLastFrame(px, w, h));
    const float half = 12.0f * std::tan(glm::radians(30.0f));  // the default field of view: 60 degrees
    std::vector<int> dark;
    for (float spot : {-4.0f, 0.0f, 4.0f}) {
      int n = 0;
      for (int x = static_cast<int>((0.5f + (spot - 0.9f) / (2 * half)) * w);
           x < static_cast<int>((0.5f + (spot + 0.9f) / (2 * half)) * w); ++x)
        for (int y = 0; y < h; ++y) n += px[(static_cast<size_t>(y) * w + x) * 4] < 40;
      dark.push_back(n);
    }
    engine::Platform::Shutdown();
    return dark;
  };
  casting = false;
  auto without = darkBands();
  if (without.empty()) GTEST_SKIP() << "no offscreen OpenGL here";
  casting = true;
  auto with = darkBands();
  ASSERT_EQ(with.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_GT(with[i], without[i] + 200) << "spot " << i;
  engine::QualitySettings::SetQualityLevel(1);
  engine::RenderSettings::Reset();
}

// A small crate far away (lit per vertex) still takes the light of a lamp beside it, and is dark
// without one.
TEST(PassList, FarSmallThingsTakeTheirLampsLight) {
  static bool lamp = false;
  engine::SceneManager::RegisterBuilder("FarLamp", [](engine::Scene& scene) {
    engine::RenderSettings::ambientLight = {0, 0, 0, 1};
    engine::RenderSettings::groundAmbient = {0, 0, 0, 1};
    auto* cam = engine::GameObject::Create("Cam", &scene);
    cam->AddComponent<engine::Camera>()->fieldOfView = 8;
    cam->transform().SetPosition({0, 0.5f, -30});
    engine::ShapePart box;
    box.size = {1, 1, 1};
    box.color = {0.6f, 0.6f, 0.6f, 1};
    engine::GameObject::Create("Crate", &scene)
        ->AddComponent<engine::MeshRenderer>(engine::BuildModel({box}),
                                             std::make_shared<engine::Material>(glm::vec4(1)))
        ->transform()
        .SetPosition({0, 0.5f, 0});
    if (lamp) {
      auto* go = engine::GameObject::Create("Lamp", &scene);
      auto* l = go->AddComponent<engine::Light>();
      l->type = engine::LightType::Point;
      l->intensity = 3;
      l->range = 4;
      go->transform().SetPosition({0, 0.8f, -1.5f});
    }
  });
  for (bool withLamp : {false, true}) {
    lamp = withLamp;
    if (!RunOffscreen("FarLamp", 0, 160, 100)) GTEST_SKIP() << "no offscreen OpenGL here";
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::RenderSystem::ReadLastFrame(px, w, h));
    const int centre = px[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
    if (withLamp)
      EXPECT_GT(centre, 60);
    else
      EXPECT_LT(centre, 10);
    engine::Platform::Shutdown();
  }
  engine::QualitySettings::SetQualityLevel(1);
  engine::RenderSettings::Reset();
}

}  // namespace
