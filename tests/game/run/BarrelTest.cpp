/*
 * Blows up barrels in small headless scenes and checks damage, chaining, reuse, the alarm count
 * and target priority. AddBarrel builds each barrel switched off and enables it fully set up,
 * which also registers it with the LevelController. An explosion hurts enemies at once and sets
 * off neighbouring barrels later, so tests of the chain run frames before counting. Barrel keeps
 * its counters in statics shared by all barrels, and the fixture sets them again for each test.
 * The last test covers DistanceKiller, which hands passed objects back to the pool.
 */
#include <gtest/gtest.h>

#include "core/bus/BusEventManager.h"
#include "core/pool/ObjectPool.h"
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/events/EventObjectDestroyed.h"
#include "game/run/Barrel.h"
#include "game/run/DistanceKiller.h"
#include "tests/game/run/RunTestSupport.h"

using namespace game;
using gametest::FakeField;

namespace {

class BarrelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gametest::ResetRunStatics();
    // The first alarm is due on the second explosion. CountBlowForAlarm changes this value as it
    // goes, so each test has to start from 2.
    Barrel::_blowsToAlarm = 2;
    Barrel::exploded = 0;
  }
  void TearDown() override { gametest::ResetRunStatics(); }
};

// A barrel with a body and a blast child and a collider, enabled at `pos`.
Barrel* AddBarrel(engine::Scene& s, glm::vec3 pos, float health = 30) {
  auto* go = engine::GameObject::Create("Barrel", &s);
  go->transform().SetPosition(pos);
  // Kept inactive while the parts and values are added. Enabling is what fills the health from
  // StartHealth, so enabling earlier would start the barrel without the values set below.
  go->SetActive(false);
  engine::GameObject::Create("Body", &s)->transform().SetParent(&go->transform(), false);
  engine::GameObject::Create("Blow", &s)->transform().SetParent(&go->transform(), false);
  go->AddComponent<engine::BoxCollider>();
  auto* b = go->AddComponent<Barrel>();
  b->StartHealth = health;
  b->EnemyRadius = 4;
  b->EnemyDamage = 300;
  b->PlayerRadius = 3;
  b->PlayerDamage = 15;
  go->SetActive(true);
  return b;
}

// Dereferences the result of Find at once, so the child must exist. AddBarrel creates Body and
// Blow.
engine::GameObject* ChildOf(Barrel* b, const char* name) { return &b->transform().Find(name)->gameObject(); }

TEST_F(BarrelTest, HitsExplodeTheBarrelByItsHealthAndAnyHitInTheFirstStoryMission) {
  struct Case {
    const char* name;
    bool firstMission;
    std::vector<float> hits;
    bool exploded;
    float health;
  };
  // A barrel starts with 30 and blows at exactly zero: 20 and 10 explode it, 20 and 9 leave 1.
  // Health stops at 0, so the single hit of 45 does not leave -15.
  const Case cases[] = {
      {"30 hit for 20 survives", false, {20}, false, 10},
      {"then a hit of 10 blows it", false, {20, 10}, true, 0},
      {"a hit of 9 after 20 does not", false, {20, 9}, false, 1},
      {"one big hit", false, {45}, true, 0},
      {"first story mission: any hit", true, {1}, true, 0},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, so every case clears the run state itself, and does so
    // before choosing its run type.
    gametest::ResetRunStatics();
    Global::SetRunType(c.firstMission ? ERunType::TryNew : ERunType::Endless);
    // Set to 1 in all cases, so the mission number alone does not make a barrel blow at any hit.
    // The run type decides.
    Global::MissionIndex = 1;
    Barrel* barrel = nullptr;
    enginetest::HeadlessWorld w([&](engine::Scene& s) {
      // The player stands 50 m away, out of reach of the blast.
      gametest::AddPlayer(s, -50);
      gametest::AddLevelController(s);
      barrel = AddBarrel(s, {0, 0, 0});
    });
    for (float h : c.hits) {
      HitInfo hit;
      hit.Damage = h;
      EXPECT_FALSE(barrel->ApplyWeaponDamage(hit)) << c.name << ": a barrel never reports a kill";
    }
    EXPECT_EQ(barrel->IsDead(), c.exploded) << c.name;
    EXPECT_EQ(barrel->IsActive(), !c.exploded) << c.name;
    EXPECT_FLOAT_EQ(barrel->GetHealth(), c.health) << c.name;
    EXPECT_EQ(ChildOf(barrel, "Body")->activeSelf(), !c.exploded) << c.name;
    EXPECT_EQ(ChildOf(barrel, "Blow")->activeSelf(), c.exploded) << c.name;
    EXPECT_EQ(barrel->gameObject().GetComponent<engine::BoxCollider>()->enabled(), !c.exploded) << c.name;
  }
}

TEST_F(BarrelTest, AnExplosionHurtsAroundChainsTheNeighbourOnceAndResetsOnReuse) {
  Barrel *first = nullptr, *second = nullptr, *far = nullptr;
  FakeField* enemy = nullptr;
  LevelController* lc = nullptr;
  int published = 0;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    gametest::AddPlayer(s, -50);
    lc = gametest::AddLevelController(s);
    first = AddBarrel(s, {0, 0, 0});
    // Two metres from the first barrel and so inside its EnemyRadius of 4. The third is 10 m from
    // this one and stays out of the chain.
    second = AddBarrel(s, {0, 0, 2});
    far = AddBarrel(s, {0, 0, 12});
    // About 1.4 m from both near barrels, so each of the two explosions reaches it and it ends
    // with two blows.
    enemy = gametest::AddField(s, {1, 0, 1});
  });
  // The scoped subscription lives as long as this variable, so it must be kept to the end of the
  // test.
  auto sub =
      core::BusEventManager<EventObjectDestroyed>::SubscribeScoped(this, [&](const EventObjectDestroyed& e) {
        EXPECT_EQ(e.FieldObjectType(), EFieldObject::Barrel);
        EXPECT_TRUE(e.IsBlow());
        ++published;
      });
  // Three barrels and one enemy; the player is not in this list.
  ASSERT_EQ(lc->GetObjectsList().size(), 4u);
  const double t0 = engine::Time::time;
  first->Explode();
  ASSERT_EQ(enemy->blows.size(), 1u);
  EXPECT_FLOAT_EQ(enemy->blows[0].first, 300);
  EXPECT_FALSE(second->IsDead()) << "the neighbour follows after a delay";
  // Stays negative if the neighbour never blows within the 60 frames, and then the lower bound
  // below fails.
  double secondAt = -1;
  for (int i = 0; i < 60 && secondAt < 0; ++i) {
    w.Frames(1);
    if (second->IsDead()) secondAt = engine::Time::time - t0;
  }
  EXPECT_GE(secondAt, 0.02 - 1e-6);
  // The delay is at most 0.5 s, but the explosion is only seen at a frame's end, so one frame is
  // added.
  EXPECT_LE(secondAt, 0.5 + 1.0 / 60);
  w.Frames(60);  // the second's blast finds the first already blown
  // The second blast reaches the first barrel again. Without a guard against exploding twice this
  // count and the events would pass 2, and the chain could run back and forth.
  EXPECT_EQ(Barrel::exploded, 2);
  EXPECT_EQ(published, 2);
  EXPECT_EQ(enemy->blows.size(), 2u);
  EXPECT_FALSE(far->IsDead());
  EXPECT_EQ(lc->GetSlowmoScore(), 16) << "8 for each explosion";
  EXPECT_EQ(lc->GetObjectsList().size(), 4u) << "exploded barrels stay registered until they go";

  // Back from the pool: whole again.
  first->gameObject().SetActive(false);
  // Disabling takes the barrel off the list, and enabling it restores health, collider and
  // children. Reuse from a pool depends on that pair.
  EXPECT_EQ(lc->GetObjectsList().size(), 3u);
  first->gameObject().SetActive(true);
  EXPECT_FALSE(first->IsDead());
  EXPECT_FLOAT_EQ(first->GetHealth(), 30);
  EXPECT_TRUE(ChildOf(first, "Body")->activeSelf());
  EXPECT_FALSE(ChildOf(first, "Blow")->activeSelf());
  EXPECT_TRUE(first->gameObject().GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(BarrelTest, TheCarAlarmComesWithTheSecondExplosionThenEveryFiveToSeven) {
  // Fixes the random intervals so that the run is repeatable.
  engine::Random::InitState(1234);
  EXPECT_FALSE(Barrel::CountBlowForAlarm());
  EXPECT_TRUE(Barrel::CountBlowForAlarm()) << "the second explosion";
  for (int round = 0; round < 20; ++round) {
    // Read before counting, because the calls below change it. With 5, four calls return false and
    // the fifth returns true and draws the next interval, from 5 to 7.
    const int next = Barrel::_blowsToAlarm;
    ASSERT_GE(next, 5);
    ASSERT_LT(next, 8);
    for (int i = 1; i < next; ++i) ASSERT_FALSE(Barrel::CountBlowForAlarm()) << round << " " << i;
    ASSERT_TRUE(Barrel::CountBlowForAlarm()) << round;
  }
}

TEST_F(BarrelTest, TargetingKeepsAwayFromABarrelNextToThePlayer) {
  Barrel *near = nullptr, *away = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    gametest::AddPlayer(s, 0);
    gametest::AddLevelController(s);
    near = AddBarrel(s, {0.5f, 0, 0});
    away = AddBarrel(s, {0, 0, 8});
  });
  w.Frames(1);
  // Half a metre from the player the barrel drops to 0.1, while the one at 8 m gets 5.
  // Auto-targeting so prefers the distant barrel fifty to one.
  EXPECT_FLOAT_EQ(near->GetMultiplierPriority(), 0.1f);
  EXPECT_FLOAT_EQ(away->GetMultiplierPriority(), 5.0f);
  EXPECT_EQ(near->GetFirePoint(), glm::vec3(0.5f, 1, 0));
  EXPECT_FLOAT_EQ(near->GetDangerScore(), 0);
}

TEST_F(BarrelTest, DistanceKillerPoolsWithinTwentyOneFramesOfBeingPassedAndSparesObjectsAhead) {
  engine::GameObject *behind = nullptr, *ahead = nullptr, *farAhead = nullptr;
  core::ObjectPool* pool = nullptr;
  engine::GameObject* player = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    player = gametest::AddPlayer(s, 0);
    pool = engine::GameObject::Create("CommonPool", &s)->AddComponent<core::ObjectPool>();
    // The pool is published before any DistanceKiller is created, since that is where they return
    // their objects.
    A::CommonPool = pool;
    auto make = [&](const char* name, float z) {
      auto* go = engine::GameObject::Create(name, &s);
      go->transform().SetPosition({0, 0, z});
      go->AddComponent<DistanceKiller>();
      return go;
    };
    behind = make("Behind", 0);
    ahead = make("Ahead", 60);
    farAhead = make("FarAhead", 101);
  });
  // Behind is now 1.5 m back, past the 1 m limit, while Ahead is 58.5 m in front and stays.
  player->transform().SetPosition({0, 0, 1.5f});
  w.Frames(21);
  EXPECT_TRUE(pool->IdleObjects().size() == 2u);
  EXPECT_FALSE(behind->activeSelf()) << "passed by more than 1 m";
  EXPECT_TRUE(ahead->activeSelf());
  EXPECT_FALSE(farAhead->activeSelf()) << "more than 100 m ahead";
}

}  // namespace
