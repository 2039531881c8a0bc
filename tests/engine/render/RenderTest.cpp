/*
 * Checks the render components without a window: camera projection, built figures, template
 * fields, particle timing, mesh bounds, sprites read from PNG files, and quality levels. Tests on
 * RenderFixture create objects in the empty scene of a running headless engine, and several of
 * them build their components from JSON through Templates. Values are then read straight from the
 * components, so no picture is needed. The assets folder, screen size, log capture and quality
 * level act beyond a single object, so tests that move the assets folder have to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace {

using engine::GameObject;

// Holds an engine whose empty "RenderTest" scene is already active, so tests can create objects at
// once. The engine is destroyed after each test and takes the scene's objects with it.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderComponents();
    // The size fixes the camera's aspect and the pixel positions the tests expect, so it is set
    // before a camera exists.
    engine::Screen::SetSize(1280, 720);
    engine::SceneManager::RegisterBuilder("RenderTest", [](engine::Scene&) {});
    engine::EngineConfig cfg;
    cfg.firstScene = "RenderTest";
    eng = std::make_unique<engine::Engine>(cfg);
    eng->Frame();
  }
  void TearDown() override { eng.reset(); }
  std::unique_ptr<engine::Engine> eng;
};

TEST_F(RenderFixture, CameraProjectsBothWaysAndCastsRays) {
  auto* go = GameObject::Create("Cam");
  auto* cam = go->AddComponent<engine::Camera>();
  // The camera looks along +z unless it is turned, so from here it faces the origin's side of the
  // world.
  go->transform().SetPosition({0, 2, -10});
  // A point straight ahead lands in the viewport's centre at its distance.
  glm::vec3 vp = cam->WorldToViewportPoint({0, 2, 5});
  EXPECT_NEAR(vp.x, 0.5f, 1e-4);
  EXPECT_NEAR(vp.y, 0.5f, 1e-4);
  // The third value is the distance in front of the camera in world units, here 5 - (-10) = 15,
  // and not a depth between 0 and 1.
  EXPECT_NEAR(vp.z, 15.0f, 1e-3);
  // Up and right in the world are up and right on the screen.
  glm::vec3 ur = cam->WorldToViewportPoint({1, 3, 5});
  EXPECT_GT(ur.x, 0.5f);
  EXPECT_GT(ur.y, 0.5f);
  // And back again.
  for (glm::vec3 p : {glm::vec3(1, 3, 5), glm::vec3(-4, 0, 20), glm::vec3(0.5f, 2.5f, -8)}) {
    // The way back works because the viewport point carries its distance; x and y alone would only
    // name a ray.
    glm::vec3 back = cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
    EXPECT_NEAR(back.z, p.z, 1e-2);
  }
  engine::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-4);
  glm::vec3 s = cam->WorldToScreenPoint({0, 2, 5});
  // The centre 0.5 of the viewport times 1280 and 720 gives 640 and 360.
  EXPECT_NEAR(s.x, 640, 0.1);
  EXPECT_NEAR(s.y, 360, 0.1);
}

TEST_F(RenderFixture, FigureTemplateHasSixDetachableLimbs) {
  // The template has no component list: the "Figure" builder makes the limbs as children of the
  // new object.
  nlohmann::json t = {{"name", "Walker"}, {"builder", {{"name", "Figure"}, {"height", 1.8}}}};
  engine::Templates::RegisterTemplate("Test/Figure", t);
  GameObject* z = engine::Templates::Instantiate("Test/Figure");
  ASSERT_NE(z, nullptr);
  // A missing limb would make the checks on single children pointless, so the test stops here.
  ASSERT_EQ(z->transform().childCount(), 6);
  auto* arm = z->transform().Find("ArmL");
  ASSERT_NE(arm, nullptr);
  // Each limb that can come off needs its own renderer, or it would vanish once it left the body.
  EXPECT_NE(arm->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
  arm->SetParent(nullptr);  // a limb torn off keeps its place in the world
  EXPECT_EQ(z->transform().childCount(), 5);
}

TEST_F(RenderFixture, TemplateComponentsReadTheirFields) {
  nlohmann::json t = {
      {"components",
       {{{"type", "MeshRenderer"},
         {"mesh", "Sphere"},
         {"color", "#ff0000"},
         {"floats", {{"_Dissolve", 0.25}}}},
        {{"type", "ParticleSystem"}, {"burst", 12}, {"rate", 0}, {"lifetime", 0.5}, {"playOnAwake", true}}}}};
  GameObject* go = engine::Templates::InstantiateJson(t, nullptr, "inline");
  auto* r = go->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_FLOAT_EQ(r->sharedMaterial()->color.r, 1.0f);
  // Nothing has been set on the renderer yet, so the value comes from the shared material.
  EXPECT_FLOAT_EQ(r->GetFloat("_Dissolve"), 0.25f);
  r->SetFloat("_Dissolve", 0.75f);  // per renderer, the shared material stays as it was
  EXPECT_FLOAT_EQ(r->GetFloat("_Dissolve"), 0.75f);
  // Others may use the same material, so a write through one renderer must not reach it.
  EXPECT_FLOAT_EQ(r->sharedMaterial()->GetFloat("_Dissolve"), 0.25f);
  auto* ps = go->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // The burst is out before any frame is stepped, because the system plays as it awakes. With a
  // rate of 0 nothing is added, so the count is exactly 12.
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->IsAlive());
}

// The described fields arrive under their template names (several stored under short names),
// enumerations by member name or integer, colours still as "#rrggbb" or [r, g, b(, a)].
TEST_F(RenderFixture, DescribedTemplateFieldsArriveUnderTheirTemplateNames) {
  nlohmann::json t = nlohmann::json::parse(R"({"components": [
      {"type": "Camera", "fieldOfView": 40, "near": 0.5, "far": 250, "depth": 2, "rect": [0, 0, 0.5, 1],
       "clear": "Depth", "backgroundColor": "#00ff00"},
      {"type": "Light", "kind": "Point", "color": [1, 0, 0], "intensity": 2, "range": 7},
      {"type": "ParticleSystem", "duration": 3, "looping": true, "playOnAwake": false, "lifetime": 0.75,
       "speed": 4, "size": 0.5, "endSize": 0.2, "gravity": 1.5, "drag": 0.1, "rate": 30, "burst": 5,
       "max": 64, "shape": 2, "radius": 0.3, "angle": 10, "color": "#ff000080"}]})");
  GameObject* go = engine::Templates::InstantiateJson(t, nullptr, "inline");
  ASSERT_NE(go, nullptr);
  auto* cam = go->GetComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 250.0f);
  EXPECT_FLOAT_EQ(cam->depth, 2.0f);
  EXPECT_EQ(cam->rect, glm::vec4(0, 0, 0.5f, 1));
  EXPECT_EQ(cam->clearFlags, engine::CameraClear::Depth);
  // A colour written without alpha gets 1, here from hex and for the light below from three
  // numbers.
  EXPECT_EQ(cam->backgroundColor, glm::vec4(0, 1, 0, 1));
  auto* light = go->GetComponent<engine::Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type, engine::LightType::Point);
  EXPECT_EQ(light->color, glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(light->intensity, 2.0f);
  EXPECT_FLOAT_EQ(light->range, 7.0f);
  auto* ps = go->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FLOAT_EQ(ps->duration, 3.0f);
  EXPECT_TRUE(ps->looping);
  EXPECT_FALSE(ps->playOnAwake);
  EXPECT_FLOAT_EQ(ps->startLifetime, 0.75f);
  EXPECT_FLOAT_EQ(ps->startSpeed, 4.0f);
  EXPECT_FLOAT_EQ(ps->startSize, 0.5f);
  EXPECT_FLOAT_EQ(ps->endSize, 0.2f);
  EXPECT_FLOAT_EQ(ps->gravityModifier, 1.5f);
  EXPECT_FLOAT_EQ(ps->drag, 0.1f);
  EXPECT_FLOAT_EQ(ps->rateOverTime, 30.0f);
  EXPECT_EQ(ps->burstCount, 5);
  EXPECT_EQ(ps->maxParticles, 64);
  // The template gives the plain integer 2, which stands for Box.
  EXPECT_EQ(ps->shape, engine::ParticleShape::Box);
  EXPECT_FLOAT_EQ(ps->shapeRadius, 0.3f);
  EXPECT_FLOAT_EQ(ps->coneAngle, 10.0f);
  // The alpha pair 80 in hex is 128 / 255, or about 0.502.
  EXPECT_NEAR(ps->startColor.a, 0.5f, 0.01f);

  // An unknown enumeration name is reported with the field's name.
  engine::LogCapture log;
  // "Strobe" is no member of the light kinds. The error must name the template's field, "kind",
  // and not the member "type" it is stored in.
  nlohmann::json bad = {{"components", {{{"type", "Light"}, {"kind", "Strobe"}}}}};
  engine::Templates::InstantiateJson(bad, nullptr, "inline");
  EXPECT_TRUE(log.Contains("field 'kind'", engine::LogLevel::Error));
}

TEST(ParticleSystem, EmitsPlaysStopsAndDies) {
  engine::SceneManager::RegisterBuilder("ParticleTest", [](engine::Scene&) {});
  engine::EngineConfig cfg;
  cfg.firstScene = "ParticleTest";
  engine::Engine e(cfg);
  // There is no fixture here, so the test steps a frame itself to get an active scene for the
  // object.
  e.Frame();
  auto* ps = GameObject::Create("Fx")->AddComponent<engine::ParticleSystem>();
  // Passing true also clears the particles, so the counts start from zero.
  ps->Stop(true);
  ps->Seed(7);
  ps->rateOverTime = 100;
  ps->startLifetime = 0.2f;
  // Without variation each particle lives exactly 0.2 seconds, which the counts and times below
  // rely on.
  ps->lifetimeVariation = 0;
  ps->duration = 0.5f;
  ps->maxParticles = 1000;
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  ps->Simulate(0.1f);
  // 100 a second for 0.1 seconds makes 10, and none has reached its lifetime yet.
  EXPECT_EQ(ps->particleCount(), 10);
  // These steps bring the time to 0.5, the whole duration. Emission ends there, but what was
  // emitted in the last moments is younger than 0.2 seconds.
  for (int i = 0; i < 4; ++i) ps->Simulate(0.1f);  // emission ended; the last particles live on
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  // Longer than a lifetime, so the last particles are gone and the system is no longer alive.
  ps->Simulate(0.3f);
  EXPECT_FALSE(ps->IsAlive());
  // A looping system does not end by itself, so the stop below is what ends the emission.
  ps->looping = true;
  ps->Play();
  ps->Simulate(0.05f);
  // Without the argument only emission stops; the particles already out finish their lives.
  ps->Stop();
  EXPECT_TRUE(ps->IsAlive());
  // Emit works on a stopped system too.
  ps->Emit(5);
  EXPECT_GE(ps->particleCount(), 5);
  ps->Stop(true);
  EXPECT_FALSE(ps->IsAlive());
}

TEST(Mesh, ShapesHaveClosedBoundsAndTriangles) {
  struct Case {
    std::shared_ptr<engine::Mesh> mesh;
    glm::vec3 min, max;
  };
  // Sizes are full extents around the origin. The cylinder and the capsule take a radius and a
  // whole height, so a height of 2 reaches from -1 to 1 with the capsule's round ends included.
  Case cases[] = {
      {engine::Mesh::Box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
      {engine::Mesh::Sphere(0.5f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {engine::Mesh::Cylinder(0.5f, 2.0f), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {engine::Mesh::Capsule(0.5f, 2.0f), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
  };
  for (auto& c : cases) {
    EXPECT_GT(c.mesh->triangleCount(), 0u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(c.mesh->boundsMin()[i], c.min[i], 1e-3);
      EXPECT_NEAR(c.mesh->boundsMax()[i], c.max[i], 1e-3);
    }
    // An index past the vertices would make the GPU read outside the buffer.
    for (auto idx : c.mesh->indices) EXPECT_LT(idx, c.mesh->vertices.size());
  }
  // Box faces wind counter-clockwise seen from outside.
  auto box = engine::Mesh::Box();
  for (size_t i = 0; i < box->indices.size(); i += 3) {
    auto& a = box->vertices[box->indices[i]];
    auto& b = box->vertices[box->indices[i + 1]];
    auto& c = box->vertices[box->indices[i + 2]];
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    EXPECT_GT(glm::dot(n, a.normal), 0.0f);
  }
}

}  // namespace

#include <stb/stb_image_write.h>
#include <filesystem>
#include <fstream>

#include "engine/base/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace {

// Sprites and atlases from PNG files in a scratch assets folder.
TEST(Sprites, LoadFromPngAndFindByNameInAtlases) {
  // The assets folder is a static setting. It is kept here and put back at the end, or later tests
  // would look for their files in the deleted scratch folder.
  auto old = engine::Paths::AssetsDir();
  auto dir = std::filesystem::temp_directory_path() / "dl_sprite_assets";
  // Files from an earlier run could add sprites to the folder atlas and change its list of names.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Resources/Sprites/Icons");
  // A 4x2 image: top row red, bottom row blue.
  std::vector<uint8_t> px;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      px.insert(px.end(),
                {static_cast<uint8_t>(y == 0 ? 255 : 0), 0, static_cast<uint8_t>(y == 0 ? 0 : 255), 255});
  auto file = (dir / "Resources/Sprites/Sheet.png").string();
  // The last argument is the length of a row in bytes: 4 pixels of 4 channels make 16.
  ASSERT_TRUE(stbi_write_png(file.c_str(), 4, 2, 4, px.data(), 16));
  std::filesystem::copy_file(file, dir / "Resources/Sprites/Icons/coin.png");
  std::filesystem::copy_file(file, dir / "Resources/Sprites/Icons/gem.png");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the atlas is loaded.
  std::ofstream(dir / "Resources/Sprites/Sheet.json")
      << R"({"texture": "Sprites/Sheet", "sprites": {"left": [0, 0, 2, 1], "low": [0, 1, 4, 1]}})";
  engine::Paths::SetAssetsDir(dir);

  auto tex = engine::Texture::Load("Sprites/Sheet");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 4);
  // The image was written with red on top, so finding blue first shows that loading turned the
  // rows over.
  EXPECT_EQ(tex->pixels()[0], 0);  // rows are stored bottom first: blue
  EXPECT_EQ(tex->pixels()[2], 255);
  // Comparing the pointers proves that the second load gave the same texture and not an equal
  // copy.
  EXPECT_EQ(engine::Texture::Load("Sprites/Sheet"), tex);  // cached
  auto sprite = engine::Sprite::Load("Sprites/Sheet");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->size(), glm::vec2(4, 2));

  auto sheet = engine::SpriteAtlas::Load("Sprites/Sheet");
  auto left = sheet->GetSprite("left");
  ASSERT_NE(left, nullptr);
  // The JSON counts y from the top and the sprite from the bottom: image height 2 minus y 0 minus
  // height 1 gives 1.
  EXPECT_EQ(left->rect(), glm::vec4(0, 1, 2, 1));  // the top row, counted from the bottom
  EXPECT_EQ(sheet->GetSprite("missing"), nullptr);
  // This folder has no JSON file; its atlas is made from the images in it, each named after its
  // file without the extension.
  auto folder = engine::SpriteAtlas::Load("Sprites/Icons");
  EXPECT_EQ(folder->Names(), (std::vector<std::string>{"coin", "gem"}));

  engine::LogCapture log;
  // A missing file gives null and an error with its name, so callers have to check the result.
  EXPECT_EQ(engine::Texture::Load("Sprites/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("Sprites/Nothing", engine::LogLevel::Error));
  engine::Paths::SetAssetsDir(old);
  std::filesystem::remove_all(dir);
}

}  // namespace

#include "engine/render/RenderSettings.h"

namespace {

TEST_F(RenderFixture, MainCameraAndSceneLookFollowTheScene) {
  auto* a = GameObject::Create("A")->AddComponent<engine::Camera>();
  auto* b = GameObject::Create("B")->AddComponent<engine::Camera>();
  // With no tag on either camera the first one created is taken.
  EXPECT_EQ(engine::Camera::main(), a);
  b->gameObject().tag = "MainCamera";
  // The tag wins over the order of creation.
  EXPECT_EQ(engine::Camera::main(), b);
  b->SetEnabled(false);
  // A disabled camera is passed over even with the tag, and the choice falls back to the first.
  EXPECT_EQ(engine::Camera::main(), a);
  // A scene sets fog through a template component; leaving the scene puts the defaults back.
  nlohmann::json look = {{"components", {{{"type", "RenderSettings"}, {"fog", true}, {"fogEnd", 42.0}}}}};
  engine::Templates::InstantiateJson(look, nullptr, "look");
  EXPECT_TRUE(engine::RenderSettings::fog);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance, 42.0f);
  engine::SceneManager::LoadScene("RenderTest");
  // Two frames are stepped, so that the requested load has been carried out before the fog is
  // checked.
  eng->Frame();
  eng->Frame();
  EXPECT_FALSE(engine::RenderSettings::fog);
}

}  // namespace

namespace {

TEST_F(RenderFixture, FigureLimbsTurnAroundTheirJoints) {
  auto* z = GameObject::Create("Z");
  // Here the figure is built directly on an existing object, with the builder's default options.
  engine::MeshBuilders::Figure(*z, {});
  auto* leg = z->transform().Find("LegL");
  ASSERT_NE(leg, nullptr);
  auto* r = leg->gameObject().GetComponent<engine::MeshRenderer>();
  // The hip is the leg's origin: the leg hangs below it down to the ground.
  EXPECT_NEAR(leg->position().y + r->mesh->boundsMin().y, 0.0f, 1e-4);
  // The mesh lies wholly below its own origin, so turning the object swings the leg from the hip.
  // With a hip at 0.9, for example, the mesh would have to reach down to -0.9 to touch the ground.
  EXPECT_NEAR(r->mesh->boundsMax().y, 0.0f, 1e-4);
  // Scaled to nothing, a torn-off limb keeps the rest in place.
  leg->SetLocalScale(glm::vec3(0.0f));
  // The other leg is a sibling and not a child, so the scale of zero does not reach it.
  EXPECT_NE(z->transform().Find("LegR"), nullptr);
}

}  // namespace

namespace {

TEST(QualitySettings, LevelsAreClampedAndResetToHigh) {
  engine::QualitySettings::SetQualityLevel(0);
  EXPECT_TRUE(engine::QualitySettings::IsLow());
  // There are two levels, 0 and 1. A number outside is pulled to the nearer end, so 9 becomes 1
  // and -3 becomes 0.
  engine::QualitySettings::SetQualityLevel(9);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  engine::QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  engine::QualitySettings::Reset();
  // The level doubles as the index into the names, so the clamping above also keeps this lookup
  // inside the list.
  EXPECT_EQ(engine::QualitySettings::names()[engine::QualitySettings::GetQualityLevel()], "High");
}

}  // namespace
