// The muzzle effects of a weapon: the flash quad of the hand that fired and the flash light, each
// fading over its time; an effect with no weapon above it logs and listens to nothing.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponFX.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace game;

namespace {

// A weapon with a muzzle holding two flash quads (hands 0 and 1) and a flash light; the effects are
// added while the weapon is inactive, so they find it when it is enabled.
struct Rig {
  Weapon* weapon = nullptr;
  WFXFireQuad* quads[2] = {};
  WFXLightFlash* light = nullptr;
};

Rig MakeRig(engine::Scene& s, bool withWeapon) {
  Rig rig;
  auto* root = engine::GameObject::Create("AKA", &s);
  root->SetActive(false);
  if (withWeapon) rig.weapon = root->AddComponent<Weapon>();
  auto* muzzle = engine::GameObject::Create("Muzzle", &s);
  muzzle->transform().SetParent(&root->transform(), false);
  for (int hand = 0; hand < 2; ++hand) {
    auto* q = engine::GameObject::Create("FireQuad", &s);
    q->transform().SetParent(&muzzle->transform(), false);
    q->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Shape("Box", glm::vec3(0.1f)),
                                          engine::Material::Flat({1, 1, 1, 1}));
    rig.quads[hand] = q->AddComponent<WFXFireQuad>();
    rig.quads[hand]->FxIndex = hand;
    rig.quads[hand]->flashTime = 0.1f;
    rig.quads[hand]->flashEase = "Linear";
  }
  auto* l = engine::GameObject::Create("FlashLight", &s);
  l->transform().SetParent(&muzzle->transform(), false);
  l->AddComponent<engine::Light>()->intensity = 3.0f;
  rig.light = l->AddComponent<WFXLightFlash>();
  rig.light->flashTime = 0.1f;
  rig.light->flashEase = "Linear";
  root->SetActive(true);
  return rig;
}

TEST(WeaponEffectsTest, TheHandThatFiredFlashesItsQuadAndTheLightFadesOut) {
  Rig rig;
  enginetest::HeadlessWorld w([&](engine::Scene& s) { rig = MakeRig(s, true); });
  ASSERT_TRUE(rig.quads[0]->IsSubscribed() && rig.quads[1]->IsSubscribed() && rig.light->IsSubscribed());
  EXPECT_EQ(rig.quads[0]->weapon(), rig.weapon);
  auto* light = rig.light->gameObject().GetComponent<engine::Light>();
  EXPECT_FALSE(rig.quads[0]->Shown());
  EXPECT_FALSE(light->enabled()) << "dark until the first shot";
  EXPECT_FLOAT_EQ(rig.light->StartIntensity(), 3.0f);

  struct Case {
    int hand;
  } cases[] = {{0}, {1}, {0}};
  for (const Case& c : cases) {
    const glm::quat before = rig.quads[c.hand]->transform().localRotation();
    rig.weapon->OnFire.Invoke(c.hand);
    EXPECT_TRUE(rig.quads[c.hand]->Shown());
    EXPECT_FALSE(rig.quads[1 - c.hand]->Shown()) << "the other hand's flash stays hidden";
    EXPECT_TRUE(light->enabled());
    EXPECT_FLOAT_EQ(light->intensity, 3.0f);
    // Turned about its forward axis by a whole number of degrees in [30, 180).
    const glm::quat turn = glm::inverse(before) * rig.quads[c.hand]->transform().localRotation();
    const float degrees = glm::degrees(glm::angle(turn));
    EXPECT_GE(degrees, 29.9f);
    EXPECT_LT(degrees, 180.0f);
    EXPECT_NEAR(degrees, std::round(degrees), 0.05f);
    EXPECT_NEAR(std::abs(glm::axis(turn).z), 1.0f, 1e-3f);
    w.Frames(3);  // 0.05 s: half way
    EXPECT_NEAR(light->intensity, 1.5f, 0.3f);
    auto* r = rig.quads[c.hand]->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_LT(r->tint.a, 0.8f);
    w.Frames(4);
    EXPECT_FALSE(rig.quads[c.hand]->Shown()) << "hidden once faded";
    EXPECT_FALSE(light->enabled());
  }
  // A shot during a flash starts the light again from full.
  rig.weapon->OnFire.Invoke(0);
  w.Frames(3);
  rig.weapon->OnFire.Invoke(0);
  EXPECT_FLOAT_EQ(light->intensity, 3.0f);
  w.Frames(4);
  EXPECT_TRUE(light->enabled()) << "the first fade was stopped";
  w.Frames(4);
  EXPECT_FALSE(light->enabled());
}

TEST(WeaponEffectsTest, AnEffectWithoutAWeaponLogsAndListensToNothing) {
  engine::LogCapture log;
  Rig rig;
  enginetest::HeadlessWorld w([&](engine::Scene& s) { rig = MakeRig(s, false); });
  EXPECT_TRUE(log.Contains("Not found Weapon component in parent", engine::LogLevel::Error));
  for (WeaponFX* fx : {static_cast<WeaponFX*>(rig.quads[0]), static_cast<WeaponFX*>(rig.quads[1]),
                       static_cast<WeaponFX*>(rig.light)}) {
    EXPECT_FALSE(fx->IsSubscribed());
    EXPECT_EQ(fx->weapon(), nullptr);
  }
  w.Frames(2);
  EXPECT_FALSE(rig.quads[0]->Shown());
}

}  // namespace
