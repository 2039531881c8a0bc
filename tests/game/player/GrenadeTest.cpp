/*
 * Checks the grenade launcher and its grenades in a small scene: the count and cooldown, the
 * saving of each throw, the flight along two curves, the blast and its effect on an enemy. A test
 * sets the owned explosive with Own(), builds a World(), calls Go() on the launcher and then
 * attacks and steps frames, in that order. The pointers to the launcher, the level controller and
 * the enemy belong to the world the test holds.
 */
#include <gtest/gtest.h>

#include "core/prefs/PrefsCore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/books/Books.h"
#include "game/data/ExplosionPrefs_v1.h"
#include "game/player/Grenade.h"
#include "game/player/GrenadeLauncher.h"
#include "game/player/IAmmoDisplay.h"
#include "game/player/Weapon.h"
#include "tests/game/data/PrefsFixture.h"
#include "tests/game/player/WeaponTestSupport.h"
#include "tests/game/run/RunTestSupport.h"

using namespace game;
using gametest::FakeField;

namespace {

struct CountDisplay : IAmmoDisplay {
  // Starts at -1 so that a shown 0 can be told from a counter that was never set.
  int grenades = -1;
  void SetAmmo(int, int) override {}
  void DisableAmmo() override {}
  void SetGrenadeAmmo(int count) override { grenades = count; }
};

class GrenadeTest : public PrefsFixture {
 protected:
  // The base comes first because it prepares the records. The component types, weapon templates
  // and books must be ready before a world is built, since the launcher and its grenades draw on
  // them. `thrown` is static and would carry over from the test before.
  void SetUp() override {
    PrefsFixture::SetUp();
    gametest::ResetRunStatics(true);
    UseWeaponTemplates();
    engine::RegisterPhysicsComponents();
    Books::ResetForTests();
    Books::Load();
    Weapon::FindRunScreen = [this]() -> IAmmoDisplay* { return &display; };
    GrenadeLauncher::thrown = 0;
  }
  void TearDown() override {
    // The function captures this fixture, so it must not stay behind in the static.
    Weapon::FindRunScreen = nullptr;
    gametest::ResetRunStatics(true);
    PrefsFixture::TearDown();
  }
  // Call it before World() and Go(), so that the launcher starts with this explosive and count.
  void Own(EExplosive kind, int count) {
    Prefs::Explosion->ActiveExplosion = kind;
    Prefs::Explosion->ExplosionToCount[kind] = count;
  }
  // A world with the player at 0, the run controller, a launcher 2 m up and one enemy at `enemyZ`.
  std::unique_ptr<enginetest::HeadlessWorld> World(float enemyZ = 30) {
    return std::make_unique<enginetest::HeadlessWorld>([this, enemyZ](engine::Scene& s) {
      gametest::AddPlayer(s, 0);
      lc = gametest::AddLevelController(s);
      auto* go = engine::GameObject::Create("GrenadeLauncher", &s);
      go->transform().SetPosition({0, 2, 0});
      launcher = go->AddComponent<GrenadeLauncher>();
      // The grenade covers 10 m forward and 3 m down in one second. From 2 m up it passes the
      // ground after 2/3 s, about 6.7 m ahead.
      launcher->TimeMoveToZ = engine::AnimationCurve::Linear(0, 0, 1, 10);
      launcher->TimeMoveToY = engine::AnimationCurve::Linear(0, 0, 1, -3);
      enemy = gametest::AddField(s, {0, 0, enemyZ});
    });
  }
  CountDisplay display;
  GrenadeLauncher* launcher = nullptr;
  LevelController* lc = nullptr;
  FakeField* enemy = nullptr;
};

TEST_F(GrenadeTest, WithNoExplosiveChosenTheCounterShowsZeroAndNothingIsThrown) {
  auto w = World();
  launcher->Go();
  EXPECT_EQ(display.grenades, 0);
  EXPECT_FALSE(launcher->Ready());
  launcher->Attack(nullptr, nullptr);
  w->Frames(5);
  EXPECT_EQ(GrenadeLauncher::thrown, 0);
  EXPECT_EQ(launcher->LastGrenade(), nullptr);
}

// Both presses fall in the same frame, so one grenade goes and one of the two remains. The stored
// count is loaded anew after each throw, which proves the save does not wait for the end of the
// run.
TEST_F(GrenadeTest, TwoPressesWithinTheCooldownThrowOnceAndEveryThrowIsSavedAtOnce) {
  Own(EExplosive::Explo3, 2);
  auto w = World();
  launcher->Go();
  EXPECT_EQ(display.grenades, 2);
  EXPECT_EQ(launcher->GrenadeTemplate(), "Grenades/Explo3");
  launcher->Attack(nullptr, nullptr);
  launcher->Attack(nullptr, nullptr);
  EXPECT_EQ(launcher->CurrentCount(), 1) << "the second press falls in the cooldown";
  EXPECT_EQ(display.grenades, 1);
  core::PrefsCore::Store().Flush();
  EXPECT_EQ(core::PrefsCore::Load<ExplosionPrefs_v1>()->ExplosionToCount[EExplosive::Explo3].Value(), 1)
      << "stored as soon as it is thrown";
  // 55 frames are 0.92 s, and the next 10 take it to 1.08 s, just past the cooldown.
  w->Frames(55);
  EXPECT_FALSE(launcher->Ready()) << "still cooling down before 1 s";
  w->Frames(10);
  ASSERT_TRUE(launcher->Ready());
  launcher->Attack(nullptr, nullptr);
  EXPECT_EQ(launcher->CurrentCount(), 0);
  // The last grenade is gone, so the launcher is not ready whatever the cooldown says.
  EXPECT_FALSE(launcher->Ready());
  core::PrefsCore::Store().Flush();
  EXPECT_EQ(core::PrefsCore::Load<ExplosionPrefs_v1>()->ExplosionToCount[EExplosive::Explo3].Value(), 0);
  EXPECT_EQ(GrenadeLauncher::thrown, 2);
}

TEST_F(GrenadeTest, TheGrenadeFliesTheCurvesWakesItsColliderLateAndBlowsOnceBelowTheGround) {
  Own(EExplosive::Explo9, 1);
  auto w = World(8);  // the enemy stands where the curve goes below the ground
  launcher->Go();
  launcher->Attack(nullptr, nullptr);
  w->Frames(1);
  Grenade* g = launcher->LastGrenade();
  ASSERT_NE(g, nullptr);
  auto* box = g->gameObject().GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // Together with the first frame this makes 15 frames at 60 a second.
  w->Frames(14);  // 0.25 s
  EXPECT_FALSE(box->enabled()) << "no contact in the first half second";
  const glm::vec3 p = g->transform().position();
  EXPECT_NEAR(p.x, 0, 1e-4);
  // Time is eliminated from y = 2 - 3t and z = 10t, so the check holds for any moment of the
  // flight and does not depend on the exact frame.
  EXPECT_NEAR(p.z, 10 * (p.y - 2) / -3, 1e-3) << "straight ahead along the two curves";
  EXPECT_GT(p.z, 1.5f);
  // 35 frames in all: past the half second in which the collider sleeps, but before the 2/3 s at
  // which the grenade goes below the ground.
  w->Frames(20);  // 0.58 s
  EXPECT_TRUE(box->enabled() || g->IsDead());
  EXPECT_TRUE(enemy->blows.empty());
  // Now 0.92 s have passed. The blast is near 6.7 m, so the enemy at 8 m stands about 1.3 m away
  // and takes the damage once.
  w->Frames(20);  // y = 2 - 3t falls below 0 at t = 2/3 s
  ASSERT_TRUE(g->IsDead());
  EXPECT_FALSE(box->enabled());
  ASSERT_EQ(enemy->blows.size(), 1u);
  EXPECT_FLOAT_EQ(enemy->blows[0].first, g->EnemyDamage);
  EXPECT_EQ(lc->GetSlowmoScore(), 8);
  const glm::vec3 at = g->transform().position();
  // A second call on a grenade that has already blown must change nothing.
  g->Blow();
  w->Frames(30);
  EXPECT_EQ(enemy->blows.size(), 1u) << "one blow only";
  EXPECT_EQ(g->transform().position(), at) << "the flight ends with the blow";
  w->Frames(240);
  EXPECT_EQ(launcher->LastGrenade(), nullptr) << "the blown grenade is removed after its blast";
}

// The zombies react to the throw itself: two frames later the grenade is still in the air, and the
// enemy is 60 m away.
TEST_F(GrenadeTest, TheGoAwayGrenadeSendsTheZombiesAwayWhenThrown) {
  struct Case {
    EExplosive kind;
    int goAways;
  };
  // Each case gets its own world, which is destroyed at the end of the loop body, so the counter
  // of the new enemy starts at 0.
  for (const Case& c : {Case{EExplosive::LightNoiseRK, 1}, Case{EExplosive::Explo3, 0}}) {
    Own(c.kind, 1);
    auto w = World(60);
    launcher->Go();
    launcher->Attack(nullptr, nullptr);
    w->Frames(2);
    EXPECT_EQ(enemy->goAways, c.goAways) << engine::meta::EnumName(c.kind);
  }
}

// Guards the link between the book and the templates: a misspelt template name or one without a
// Grenade would otherwise show up only at the throw.
TEST_F(GrenadeTest, EveryExplosiveOfTheBookNamesAGrenadeTemplateThatBuilds) {
  auto w = World();
  for (EExplosive kind : {EExplosive::Explo3, EExplosive::Explo9, EExplosive::LightNoiseRK}) {
    const ExplosiveParams& p = Books::Explosive()[kind];
    EXPECT_EQ(p.Type, kind);
    engine::GameObject* go = engine::Templates::Instantiate(p.Grenade);
    ASSERT_NE(go, nullptr) << p.Grenade;
    auto* g = go->GetComponent<Grenade>();
    ASSERT_NE(g, nullptr) << p.Grenade;
    EXPECT_EQ(g->GoAway, kind == EExplosive::LightNoiseRK);
    EXPECT_GT(g->EnemyRadius, 0);
  }
}

}  // namespace
