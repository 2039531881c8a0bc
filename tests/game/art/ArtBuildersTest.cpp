#include "game/art/ArtBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/art/Dissolver.h"

namespace {

using engine::GameObject;

class ArtBuilders : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderComponents();
    game::RegisterArtBuilders();
    engine::SceneManager::RegisterBuilder("ArtTest", [](engine::Scene&) {});
    engine::EngineConfig cfg;
    cfg.firstScene = "ArtTest";
    eng = std::make_unique<engine::Engine>(cfg);
    eng->Frame();
  }
  void TearDown() override { eng.reset(); }
  GameObject* Make(const nlohmann::json& builder) {
    return engine::Templates::InstantiateJson({{"name", "Made"}, {"builder", builder}}, nullptr, "inline");
  }
  std::unique_ptr<engine::Engine> eng;
};

// The zombie is the engine's figure with its arms reaching forward (+Z) from the shoulders, where
// a plain figure's arms hang down; both keep six detachable limbs.
TEST_F(ArtBuilders, ZombieReachesForwardWhereAFigureHangsItsArms) {
  GameObject* zombie = Make({{"name", "Zombie"}, {"height", 1.8}});
  GameObject* figure = Make({{"name", "Figure"}});
  ASSERT_NE(zombie, nullptr);
  ASSERT_NE(figure, nullptr);
  ASSERT_EQ(zombie->transform().childCount(), 6);
  ASSERT_EQ(figure->transform().childCount(), 6);
  auto armMesh = [](GameObject* go) {
    auto* arm = go->transform().Find("ArmR");
    return arm->gameObject().GetComponent<engine::MeshRenderer>()->mesh;
  };
  EXPECT_GT(armMesh(zombie)->boundsMax().z, 0.5f);
  EXPECT_LT(armMesh(zombie)->boundsMin().y, 0.0f);
  EXPECT_GT(armMesh(zombie)->boundsMin().y, -0.2f);
  EXPECT_LT(armMesh(figure)->boundsMin().y, -0.5f);
  EXPECT_LT(armMesh(figure)->boundsMax().z, 0.1f);
}

// A street block spans its length, and the same seed builds the same buildings.
TEST_F(ArtBuilders, StreetBlockSpansItsLengthAndRepeatsItsSeed) {
  auto buildings = [](GameObject* block) {
    std::vector<float> heights;
    for (auto* t : block->transform().children())
      if (t->gameObject().name() == "Building") heights.push_back(t->localPosition().y);
    return heights;
  };
  GameObject* a = Make({{"name", "StreetBlock"}, {"length", 38}, {"seed", 7}});
  GameObject* b = Make({{"name", "StreetBlock"}, {"length", 38}, {"seed", 7}});
  GameObject* c = Make({{"name", "StreetBlock"}, {"length", 38}, {"seed", 8}});
  ASSERT_NE(a, nullptr);
  auto* road = a->transform().Find("Road");
  ASSERT_NE(road, nullptr);
  EXPECT_FLOAT_EQ(road->localPosition().z, 19.0f);
  ASSERT_FALSE(buildings(a).empty());
  EXPECT_EQ(buildings(a), buildings(b));
  EXPECT_NE(buildings(a), buildings(c));
}

}  // namespace

namespace {

// Zombies of each kind and the hero: six limbs at their joints, skin tones by kind, and the parts
// of one look shared between figures.
TEST_F(ArtBuilders, ZombieKindsAndTheHeroHaveSixLimbsInTheirOwnColours) {
  const char* limbs[] = {"Head", "Torso", "ArmL", "ArmR", "LegL", "LegR"};
  std::vector<glm::vec4> skins;
  for (const char* kind : {"Walker", "Runner", "Fatty"}) {
    GameObject* z = Make({{"name", "ZombieFigure"}, {"kind", kind}, {"seed", 2}});
    ASSERT_NE(z, nullptr) << kind;
    ASSERT_EQ(z->transform().childCount(), 6) << kind;
    for (const char* limb : limbs) {
      auto* t = z->transform().Find(limb);
      ASSERT_NE(t, nullptr) << kind << " " << limb;
      auto* r = t->gameObject().GetComponent<engine::MeshRenderer>();
      ASSERT_NE(r, nullptr);
      EXPECT_GT(r->mesh->triangleCount(), 10u);
    }
    // The first vertex of the head is its skin.
    skins.push_back(z->transform()
                        .Find("Head")
                        ->gameObject()
                        .GetComponent<engine::MeshRenderer>()
                        ->mesh->vertices[0]
                        .color);
    GameObject* twin = Make({{"name", "ZombieFigure"}, {"kind", kind}, {"seed", 2}});
    EXPECT_EQ(twin->transform().Find("Torso")->gameObject().GetComponent<engine::MeshRenderer>()->mesh,
              z->transform().Find("Torso")->gameObject().GetComponent<engine::MeshRenderer>()->mesh);
  }
  EXPECT_NE(skins[0], skins[1]);
  EXPECT_NE(skins[1], skins[2]);
  GameObject* hero = Make({{"name", "HeroFigure"}});
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->transform().childCount(), 6);
  // A limb comes off at its joint and keeps its place in the world.
  auto* arm = hero->transform().Find("ArmR");
  glm::vec3 before = arm->position();
  arm->SetParent(nullptr);
  EXPECT_LT(glm::length(arm->position() - before), 1e-4f);
  // A kind that does not exist is an error naming the field.
  engine::LogCapture log;
  Make({{"name", "ZombieFigure"}, {"kind", "Crawler"}});
  EXPECT_TRUE(log.Contains("field 'kind'", engine::LogLevel::Error));
}

}  // namespace

// The dissolve value reaches every renderer of one figure through its own values (another figure of
// the same colours stays whole), is clamped, and comes back to 0 when the object is enabled again
// (from the pool); the scene-load dissolver burns its object away at its speed.
TEST_F(ArtBuilders, DissolverBurnsOneObjectAwayAndAPooledOneComesBackWhole) {
  GameObject* a = Make({{"name", "Zombie"}, {"height", 1.8}});
  GameObject* b = Make({{"name", "Zombie"}, {"height", 1.8}});
  game::Dissolver& d = game::Dissolver::Of(*a);
  EXPECT_EQ(&game::Dissolver::Of(*a), &d) << "one per object";
  auto values = [](GameObject* go) {
    std::vector<float> out;
    for (auto* r : go->GetComponentsInChildren<engine::MeshRenderer>(true))
      out.push_back(r->GetFloat("_Dissolve"));
    return out;
  };
  struct Case {
    float set, expect;
  } cases[] = {{0.4f, 0.4f}, {1.7f, 1.0f}, {-0.3f, 0.0f}, {0.75f, 0.75f}};
  for (const Case& c : cases) {
    d.SetValue(c.set);
    EXPECT_FLOAT_EQ(d.Value(), c.expect);
    for (float v : values(a)) EXPECT_FLOAT_EQ(v, c.expect) << c.set;
    for (float v : values(b)) EXPECT_FLOAT_EQ(v, 0.0f);
  }
  EXPECT_GE(values(a).size(), 6u);
  a->SetActive(false);
  a->SetActive(true);
  EXPECT_FLOAT_EQ(d.Value(), 0.0f);
  for (float v : values(a)) EXPECT_FLOAT_EQ(v, 0.0f);

  auto* fading = b->AddComponent<game::DissolveOnSceneLoad>();
  fading->dissolveSpeed = 0.6f;
  for (int i = 0; i < 60; ++i) eng->Frame();  // 1 s
  EXPECT_NEAR(game::Dissolver::Of(*b).Value(), 0.6f, 0.03f);
  for (int i = 0; i < 60; ++i) eng->Frame();
  EXPECT_TRUE(game::Dissolver::Of(*b).IsGone());
}
