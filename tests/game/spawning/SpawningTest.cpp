/*
 * Tests spawning from the arithmetic up to the placed objects. Providers turn a distance into
 * orders of kind, lanes, depth and count; the manager adds queued requests and a training enemy,
 * finds free spots in the half block and takes objects from a pool. The street, the player and the
 * pool come from a fake world that installs itself as the current one, so tests steer spawning by
 * changing its fields. Blocks are 38 m long and are served in halves of 19 m. Random generators
 * are seeded where a test depends on draws. The car spawner and the daily mission sizes are
 * covered at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/bus/BusEventManager.h"
#include "core/pool/ObjectPool.h"
#include "core/timing/Rnd.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/events/EventNewMeet.h"
#include "game/events/EventReachCar.h"
#include "game/events/EventSpawnRequest.h"
#include "game/spawning/CarSpawner.h"
#include "game/spawning/DailyConfiguration.h"
#include "game/spawning/ItemSpawners.h"
#include "game/spawning/SpawnLayout.h"
#include "game/spawning/SpawnManager.h"
#include "game/spawning/SpawnWorld.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace game {
namespace {

using L = ESpawnZone;

// --- Layout arithmetic ---

TEST(SpawnLayoutTest, LanePatternsSplitTheWidthAndTheCount) {
  // A width of 12 splits into thirds of 4: -6 to -2, -2 to 2 and 2 to 6. Neighboring lanes that
  // are both used merge into one part, so XXO is -6 to 2.
  const glm::vec2 x{-6, 6};
  struct Case {
    ESpawnZone zone;
    float count, m;
    std::vector<SpawnLayout::Part> parts;
  } cases[] = {
      {L::OXO, 2.7f, 1.5f, {{{-2, 2}, 4}}},  // floor(4.05)
      {L::XOX, 5, 1, {{{-6, -2}, 2}, {{2, 6}, 3}}},
      {L::XOX, 1, 1, {{{-6, -2}, 0}, {{2, 6}, 1}}},
      {L::XXX, 3.9f, 1, {{{-6, 6}, 3}}},
      {L::XXO, 2, 1, {{{-6, 2}, 2}}},
      {L::OXX, 2, 1, {{{-2, 6}, 2}}},
      {L::XOO, 2, 1, {{{-6, -2}, 2}}},
      {L::OOX, 2, 1, {{{2, 6}, 2}}},
      {L::XXX, 0, 5, {}},
      {L::XXX, -1, 5, {}},
      {static_cast<ESpawnZone>(9), 3, 1, {}},
  };
  // The count is multiplied by m and rounded down. When the middle is free the two sides share it
  // and the right takes the odd one: 5 gives 2 and 3, and 1 gives 0 and 1, with the zero part
  // still listed. A count of 0 or less, or an unknown zone value such as 9, gives no parts at all.
  for (const auto& c : cases) {
    auto parts = SpawnLayout::Parts(c.zone, c.count, c.m, x);
    ASSERT_EQ(parts.size(), c.parts.size()) << static_cast<int>(c.zone) << " " << c.count;
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_NEAR(parts[i].x.x, c.parts[i].x.x, 1e-5);
      EXPECT_NEAR(parts[i].x.y, c.parts[i].x.y, 1e-5);
      EXPECT_EQ(parts[i].count, c.parts[i].count);
    }
  }
  // In text an unused lane is written as an underscore, unlike in the C++ names, and parsing
  // expects the same spelling.
  EXPECT_EQ(engine::meta::EnumName(L::OOX), "__X");
  EXPECT_EQ(engine::meta::EnumParse<ESpawnZone>("X_X"), L::XOX);
}

TEST(SpawnLayoutTest, DepthsGridAndDistances) {
  // Forward and Back share the middle of the range: 38 to 57 is cut at 47.5.
  EXPECT_EQ(SpawnLayout::ZRangeForDepth(ESpawnDepth::Forward, {38, 57}), glm::vec2(38, 47.5f));
  EXPECT_EQ(SpawnLayout::ZRangeForDepth(ESpawnDepth::Back, {38, 57}), glm::vec2(47.5f, 57));
  EXPECT_EQ(SpawnLayout::ZRangeForDepth(ESpawnDepth::Both, {38, 57}), glm::vec2(38, 57));
  // 0, 1.6, 3.2 across (4.8 is not below 4) and 0, 1.6 along.
  EXPECT_EQ(SpawnLayout::GridSpots({0, 4}, {0, 3}).size(), 6u);
  // The end of a range is excluded, so a range of zero width has no spot, not even at its start.
  EXPECT_TRUE(SpawnLayout::GridSpots({0, 0}, {0, 3}).empty());
  // Block 3 starts at 3 * 38 = 114. The front half adds only the offset, giving 121, and the back
  // half adds 19 more, giving 114 - 7 + 19 = 126.
  EXPECT_FLOAT_EQ(SpawnLayout::HalfBlockDistance(3, true, 7), 3 * 38 + 7);
  EXPECT_FLOAT_EQ(SpawnLayout::HalfBlockDistance(3, false, -7), 3 * 38 - 7 + 19);
}

TEST(SpawnLayoutTest, TheShuffleReachesEveryOrder) {
  core::Rnd::Seed(3);
  std::map<std::vector<float>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<glm::vec3> v{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    SpawnLayout::ShuffleUniform(v);
    ++seen[{v[0].x, v[1].x, v[2].x}];
  }
  ASSERT_EQ(seen.size(), 6u);
  // 6000 shuffles over 6 orders average 1000 each. The limit of 800 leaves ample room for chance
  // and still catches an order that is clearly neglected.
  for (const auto& [order, n] : seen) EXPECT_GT(n, 800);
}

// --- Providers ---

class ProviderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::InitState(11); }
  template <class T>
  T* Add() {
    return holder->AddComponent<T>();
  }
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
  // Declared after the world because members are built in order, and the object needs the world's
  // scene to exist.
  engine::GameObject* holder = engine::GameObject::Create("Spawner");
};

TEST_F(ProviderTest, IntervalProviderFirstSpawnsOneIntervalAfterTheFirstQueryThenEvery50To72Metres) {
  auto* p = Add<IntervalItemSpawner>();
  // The interval is divided or multiplied by up to 1.2, so gaps run from 60 / 1.2 = 50 to 60 * 1.2
  // = 72.
  p->MeterInterval = 60;
  p->Randomize = 1.2f;
  p->FieldObject = EFieldObject::Barrel;
  std::vector<float> spawnedAt;
  for (float t = 10; t < 3000; t += 1) {
    auto orders = p->GetSpawnZone(t);
    ASSERT_LE(orders.size(), 1u);
    if (!orders.empty()) {
      EXPECT_EQ(orders[0], (SpawnToZone{EFieldObject::Barrel, L::XXX, ESpawnDepth::Both, 1}));
      spawnedAt.push_back(t);
    }
  }
  ASSERT_GT(spawnedAt.size(), 10u);
  // The first query only sets the due distance, 10 + 60 with no random part. At 70 nothing comes
  // yet, as the distance must be past the due point, so the next step of 1 m spawns at 71.
  EXPECT_FLOAT_EQ(spawnedAt[0], 71) << "first query at 10: the next spawn is due after 70";
  for (size_t i = 1; i < spawnedAt.size(); ++i) {
    EXPECT_GE(spawnedAt[i] - spawnedAt[i - 1], 50);
    // One more than 72, because the test moves in whole meters and may notice a due spawn up to a
    // step late.
    EXPECT_LE(spawnedAt[i] - spawnedAt[i - 1], 73);
  }
}

TEST_F(ProviderTest, CurveProviderScalesTheCurveByHalfToOne) {
  auto* p = Add<CurveItemSpawner>();
  p->FieldObject = EFieldObject::Dog;
  // The line rises from 0 to 10 over 100, so at 50 it gives 5, and a factor between 0.5 and 1
  // keeps the count within 2.5 and 5.
  p->waveCurve = engine::AnimationCurve::Linear(0, 0, 100, 10);
  for (int i = 0; i < 50; ++i) {
    auto orders = p->GetSpawnZone(50);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].Object, EFieldObject::Dog);
    EXPECT_EQ(orders[0].SpawnZone, L::XXX);
    EXPECT_GE(orders[0].Count, 2.5f);
    EXPECT_LE(orders[0].Count, 5.0f);
  }
  p->waveCurve = engine::AnimationCurve::Constant(0, 100, -3);
  // The order is still returned with a count of 0; it is not left out.
  EXPECT_EQ(p->GetSpawnZone(50)[0].Count, 0) << "never below zero";
}

TEST_F(ProviderTest, ScenarioWavesServeTheirHalfBlockWithTheirLanes) {
  auto* p = Add<ScenarioItemSpawner>();
  MobWave wave;
  wave.HalfBlockIndex = 7;
  wave.Count = 3;
  wave.Left = wave.Right = true;
  wave.FieldObject = EFieldObject::Fat;
  wave.Depth = ESpawnDepth::Forward;
  p->Waves = {wave};
  // Half block 7 is centered on 7 * 19 = 133. Distances 9 away on either side are served, while
  // 9.5 away, halfway to the neighboring half block, is not.
  struct Case {
    float t;
    bool served;
  } cases[] = {{123.5f, false}, {124, true}, {133, true}, {142, true}, {142.5f, false}};
  for (const auto& c : cases) {
    auto orders = p->GetSpawnZone(c.t);
    EXPECT_EQ(orders.size(), c.served ? 1u : 0u) << c.t;
    if (c.served) {
      EXPECT_EQ(orders[0], (SpawnToZone{EFieldObject::Fat, L::XOX, ESpawnDepth::Forward, 3}));
    }
  }
  struct Lanes {
    bool l, c, r;
    ESpawnZone zone;
  } lanes[] = {{1, 1, 1, L::XXX}, {1, 1, 0, L::XXO}, {0, 1, 1, L::OXX}, {1, 0, 1, L::XOX},
               {1, 0, 0, L::XOO}, {0, 1, 0, L::OXO}, {0, 0, 1, L::OOX}, {0, 0, 0, L::OOX}};
  // Each combination of flags maps to one zone. With no lane set the result is the same as for the
  // right lane alone.
  for (const auto& l : lanes) {
    MobWave w;
    w.Left = l.l;
    w.Center = l.c;
    w.Right = l.r;
    EXPECT_EQ(w.LocationType(), l.zone);
  }
}

// --- The manager on a fake street ---

// A street of blocks 12 m wide (X from -6 to 6) starting at Z = 0; a spot is taken when the test says so.
struct FakeSpawnWorld final : ISpawnWorld {
  float playerZ = 0;
  float meters = 0;
  int wakeAll = 0;
  std::optional<EFieldObject> training;
  core::ObjectPool* pool = nullptr;
  std::set<EFieldObject> met;
  std::function<bool(const glm::vec3&)> taken;
  std::optional<float> car;
  std::map<int, BlockListener> listeners;
  int nextListener = 1;

  // The fake becomes the current spawn world for as long as it lives, so only one should exist at
  // a time.
  FakeSpawnWorld() { SpawnWorld::Set(this); }
  ~FakeSpawnWorld() override { SpawnWorld::Set(nullptr); }
  glm::vec2 GetBlockXRange(int) override { return {-6, 6}; }
  glm::vec2 GetBlockZRange(int block, bool isFront) override {
    // The front half covers the first 19 m of a block and the back half the rest: block 1 gives 38
    // to 57 and then 57 to 76.
    float z0 = block * 38.0f + (isFront ? 0.0f : 19.0f);
    return {z0, z0 + 19};
  }
  float PlayerZ() override { return playerZ; }
  float RunMeters() override { return meters; }
  void WakeUpAllZombies() override { ++wakeAll; }
  std::optional<EFieldObject> TrainingEnemy() override { return training; }
  core::ObjectPool* CommonPool() override { return pool; }
  core::ObjectPool* EffectsPool() override { return nullptr; }
  bool IsMet(EFieldObject kind) override { return met.count(kind) > 0; }
  std::optional<float> CarDistance() override { return car; }
  std::vector<MissionSpawnObject> MissionSpawnObjects() override { return {{"Test/Sign", {1, 0, 5}}}; }
  int AddBlockSpawnedListener(BlockListener l) override {
    listeners[nextListener] = std::move(l);
    return nextListener++;
  }
  void RemoveBlockSpawnedListener(int id) override { listeners.erase(id); }
  bool IsSpotFree(const glm::vec3& center, const glm::vec3& half, unsigned) override {
    // Every query must use the same box. It is 1.6 wide, equal to the grid step, so neighboring
    // spots touch without overlapping, and its lower face is at 1.5 - 1.45 = 0.05, just above the
    // ground.
    EXPECT_FLOAT_EQ(center.y, 1.5f);
    EXPECT_EQ(half, glm::vec3(0.8f, 1.45f, 0.8f));
    return !(taken && taken(center));
  }
};

class SpawnManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Bare objects that carry only a name are enough for counting and positions. A test that
    // spawns another kind needs it added here.
    for (const char* kind : {"Man", "Dog", "Fat", "Barrel", "Witch"})
      engine::Templates::RegisterTemplate(std::string("FieldObjects/") + kind,
                                          nlohmann::json{{"name", kind}});
    engine::Templates::RegisterTemplate("Test/Sign", nlohmann::json{{"name", "Sign"}});
    engine::Templates::RegisterTemplate("Test/Car", nlohmann::json{{"name", "Car"}});
  }
  void SetUp() override {
    engine::Random::InitState(5);
    core::Rnd::Seed(5);
    fake.pool = engine::GameObject::Create("CommonPool")->AddComponent<core::ObjectPool>();
  }
  void TearDown() override {
    // The buses are static, so handlers left by this test's managers and spawners are removed
    // before the next test publishes.
    core::BusEventManager<EventNewMeet>::RemoveAllSubscribers();
    core::BusEventManager<EventSpawnRequest>::RemoveAllSubscribers();
    core::BusEventManager<EventReachCar>::RemoveAllSubscribers();
  }
  SpawnManager* Manager(const std::function<void(engine::GameObject&)>& providers = {}) {
    engine::GameObject* go = engine::GameObject::Create("Spawner");
    // Providers are attached before the manager, so they are already on the object when it is
    // added. The random meter offset is switched off to keep distances exact, and a test that
    // wants it sets it before Init.
    if (providers) providers(*go);
    auto* m = go->AddComponent<SpawnManager>();
    m->RandomizeMetersOffset = 0;
    return m;
  }
  // Live objects of a kind placed by the managers (pool Get hands them out without a parent).
  std::vector<engine::GameObject*> Placed(const std::string& name) {
    std::vector<engine::GameObject*> out;
    // Only active root objects count, so pooled objects that are switched off, or kept under a
    // parent, are left out.
    for (auto* t : engine::SceneManager::ActiveScene()->RootObjects())
      if (t->name() == name && t->activeSelf()) out.push_back(t);
    return out;
  }

  // Declared before the world and therefore destroyed after it, so objects torn down with the
  // world still find the fake in place. The pool it points to belongs to the world.
  FakeSpawnWorld fake;
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
};

TEST_F(SpawnManagerTest, HalfBlocksAreFilledInCursorOrderAsThePlayerAdvances) {
  auto* m = Manager();
  m->Init(0.5f);
  EXPECT_FLOAT_EQ(m->NextPlayerSpawnPos(), 19);
  std::vector<std::pair<int, bool>> served;
  for (int i = 0; i < 4; ++i) {
    served.emplace_back(m->GetCurPlayerBlock(), m->IsFrontBlockSpawn());
    // Standing exactly on the trigger position is enough. Each trigger serves one half block and
    // moves the position on by 19, so four of them take it from 19 to 95.
    fake.playerZ = m->NextPlayerSpawnPos();
    world.Frames(1);
  }
  EXPECT_EQ(served, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {1, false}, {2, true}}));
  EXPECT_FLOAT_EQ(m->NextPlayerSpawnPos(), 19 + 4 * 19);
  // The player is still at 76, short of 95, so further frames must change nothing.
  world.Frames(3);
  EXPECT_FLOAT_EQ(m->NextPlayerSpawnPos(), 19 + 4 * 19) << "at most one half block per trigger";
}

TEST_F(SpawnManagerTest, OrdersUseOnlyFreeSpotsOfTheirLanesAndDepth) {
  auto* m = Manager();
  m->Init(0);
  // Everything left of x = 0 is taken.
  fake.taken = [](const glm::vec3& c) { return c.x < 0; };
  // 100 are asked for but only 24 spots are open. Forward limits Z to the near half, with rows at
  // 38, 39.6, 41.2, 42.8, 44.4 and 46; the next one, 47.6, falls outside.
  const int placed =
      m->SpawnZone(SpawnToZone{EFieldObject::Man, L::XXX, ESpawnDepth::Forward, 100}, 1, {-6, 6}, {38, 57});
  // Free spots: x in {0.4, 2, 3.6, 5.2} (from -6 in steps of 1.6), z in 38 .. 47.5 (6 rows).
  EXPECT_EQ(placed, 4 * 6) << "the shortfall is dropped";
  for (auto* go : Placed("Man")) {
    const glm::vec3 p = go->transform().position();
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.z, 38);
    EXPECT_LT(p.z, 47.5f);
    EXPECT_EQ(p.y, 0);
  }
  EXPECT_EQ(m->SpawnZone(SpawnToZone{EFieldObject::Dog, L::XOO, ESpawnDepth::Both, 3}, 1, {-6, 6}, {38, 57}),
            0)
      << "the left third is full";
}

TEST_F(SpawnManagerTest, RequestsAreServedOnTheNextHalfBlockAndWakeEveryone) {
  auto* m = Manager();
  m->Init(0);
  core::BusEventManager<EventSpawnRequest>::Publish(
      this, EventSpawnRequest(std::vector<SpawnToZone>{{EFieldObject::Dog, L::XXX, ESpawnDepth::Both, 2},
                                                       {EFieldObject::Fat, L::OXO, ESpawnDepth::Back, 1}}));
  // Publishing only queues the orders. Nothing is placed and no zombie is woken until a half block
  // is filled.
  EXPECT_EQ(m->SpawnRequests.size(), 2u);
  EXPECT_EQ(fake.wakeAll, 0);
  // Two dogs and one fat one make 3. Serving the requests empties the queue, so the following half
  // block places nothing and wakes nobody.
  EXPECT_EQ(m->SpawnFromHalfBlock(1, true), 3);
  EXPECT_EQ(fake.wakeAll, 1);
  EXPECT_TRUE(m->SpawnRequests.empty());
  EXPECT_EQ(Placed("Dog").size(), 2u);
  ASSERT_EQ(Placed("Fat").size(), 1u);
  // Back depth within the range 38 to 57 starts at its middle.
  EXPECT_GE(Placed("Fat")[0]->transform().position().z, 47.5f);
  EXPECT_EQ(m->SpawnFromHalfBlock(1, false), 0);
  EXPECT_EQ(fake.wakeAll, 1) << "no requests, no wake-up";
}

TEST_F(SpawnManagerTest, ProvidersAreAskedWithTheCurveMultiplierAndTheTrainingEnemyJoins) {
  auto* m = Manager([](engine::GameObject& go) {
    auto* curve = go.AddComponent<CurveItemSpawner>();
    curve->FieldObject = EFieldObject::Man;
    curve->waveCurve = engine::AnimationCurve::Constant(0, 1000, 4);
    auto* off = go.AddComponent<CurveItemSpawner>();
    off->FieldObject = EFieldObject::Witch;
    off->waveCurve = engine::AnimationCurve::Constant(0, 1000, 4);
    off->SetEnabled(false);
  });
  m->locationCurve = engine::AnimationCurve::Constant(0, 1000, 2);
  m->Init(0);
  // Set after Init and still picked up, because the kind is asked for when a half block is filled.
  // This enemy is counted in the result but is not scaled by the curves.
  fake.training = EFieldObject::Dog;
  const int placed = m->SpawnFromHalfBlock(2, false);
  const size_t men = Placed("Man").size();
  EXPECT_GE(men, 4u);  // 4 × [0.5, 1] × 2
  EXPECT_LE(men, 8u);
  EXPECT_EQ(Placed("Witch").size(), 0u) << "a disabled provider is skipped";
  EXPECT_EQ(Placed("Dog").size(), 1u) << "one training enemy per half block";
  EXPECT_EQ(placed, static_cast<int>(men) + 1);
}

TEST_F(SpawnManagerTest, ScriptedWavesIgnoreTheRandomMetreOffset) {
  auto* m = Manager([](engine::GameObject& go) {
    auto* s = go.AddComponent<ScenarioItemSpawner>();
    MobWave w;
    w.HalfBlockIndex = 0;  // block 0, front half
    w.Count = 2;
    w.Center = true;
    w.FieldObject = EFieldObject::Fat;
    MobWave back = w;
    back.HalfBlockIndex = 1;  // block 0, back half
    s->Waves = {w, back};
  });
  m->RandomizeMetersOffset = 100;
  // Find a seed whose offset is large and positive: the waves must still come in their half blocks.
  for (uint32_t seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    m->Init(0);
    // An offset above 60 is more than three half blocks of 19 m, so if it were applied to the
    // waves they would turn up elsewhere. Each Init draws a new offset, and the search ends at the
    // first seed that fits.
    if (m->CurveOffset() > 60) break;
  }
  EXPECT_EQ(m->SpawnFromHalfBlock(0, true), 2);
  EXPECT_EQ(m->SpawnFromHalfBlock(0, false), 2);
  // No wave is set for half block 2, so nothing may be carried over from the earlier ones.
  EXPECT_EQ(m->SpawnFromHalfBlock(1, true), 0);
}

// The spawner only announces; the new-meeting screen records a kind when it introduces it.
TEST_F(SpawnManagerTest, ANewKindIsAnnouncedOncePerRunAndNotRecordedBySpawning) {
  std::vector<EFieldObject> meets;
  auto sub = core::BusEventManager<EventNewMeet>::SubscribeScoped(
      this, [&](const EventNewMeet& e) { meets.push_back(e.Meet()); });
  fake.met = {EFieldObject::Man};
  auto* m = Manager();
  m->Init(0);
  m->PlaceObject(EFieldObject::Man, {0, 0, 40});
  m->PlaceObject(EFieldObject::Dog, {0, 0, 42});
  m->PlaceObject(EFieldObject::Dog, {2, 0, 42});
  m->PlaceObject(EFieldObject::Dog, {4, 0, 42});
  // Man was met before, so it stays quiet, and three dogs cause one event. The fake's set of met
  // kinds never gains the dog, so the manager itself has to remember what it has announced.
  EXPECT_EQ(meets, (std::vector<EFieldObject>{EFieldObject::Dog}));
  EXPECT_EQ(fake.met.count(EFieldObject::Dog), 0u);
}

TEST_F(SpawnManagerTest, TheFirstManagerIsTheGeneralOneUntilAnyManagerGoes) {
  auto* a = Manager();
  auto* b = Manager();
  a->Init(0);
  b->Init(0);
  EXPECT_EQ(SpawnManager::GeneralSpawnManager(), a);
  core::BusEventManager<EventSpawnRequest>::Publish(
      this, EventSpawnRequest(std::vector<SpawnToZone>{{EFieldObject::Dog, L::XXX, ESpawnDepth::Both, 1}}));
  // Only the general manager, here the first one initialized, takes requests. Otherwise each
  // manager would serve the same order and double the enemies.
  EXPECT_EQ(a->SpawnRequests.size(), 1u);
  EXPECT_TRUE(b->SpawnRequests.empty());
  engine::Destroy(&b->gameObject());
  world.Frames(1);
  // Destroying b clears the general manager although it was a that held the role and a still
  // exists.
  EXPECT_EQ(SpawnManager::GeneralSpawnManager(), nullptr);
}

// --- The car ---

TEST_F(SpawnManagerTest, TheCarStandsInTheFirstBlockAfterTheTaskDistanceAndIsReachedWithin10Metres) {
  int reached = 0;
  auto sub =
      core::BusEventManager<EventReachCar>::SubscribeScoped(this, [&](const EventReachCar&) { ++reached; });
  fake.car = 300.4f;
  auto* spawner = engine::GameObject::Create("CarSpawner")->AddComponent<CarSpawner>();
  spawner->CarTemplate = "Test/Car";
  world.Frames(1);
  EXPECT_TRUE(spawner->CarSpawn());
  // The task distance of 300.4 loses its fraction.
  EXPECT_EQ(spawner->NeededN(), 300);
  EXPECT_EQ(Placed("Sign").size(), 1u) << "the mission's fixed objects";
  ASSERT_EQ(fake.listeners.size(), 1u);
  // Builds a block at the given Z. The spawn root sits two levels down, under "Props", so the
  // spawner has to search deeper than the direct children.
  auto block = [](float z, bool root) {
    engine::GameObject* b = engine::GameObject::Create("Block");
    b->transform().SetPosition({0, 0, z});
    if (root) {
      engine::GameObject* inner = engine::GameObject::Create("Props");
      inner->transform().SetParent(&b->transform(), false);
      engine::GameObject::Create("SpawnRoot_5")->transform().SetParent(&inner->transform(), false);
    }
    return b;
  };
  // Plays the part of the street announcing a new block. It walks the live map, so a listener must
  // not remove itself while it is being called.
  auto notify = [&](engine::GameObject* b) {
    for (auto& [id, l] : fake.listeners) l(*b);
  };
  fake.meters = 299;
  notify(block(380, true));
  EXPECT_FALSE(spawner->Spawned()) << "too early";
  fake.meters = 300;
  // The distance is now reached, but without a spawn root the car has no place to stand, so the
  // spawner waits for the next block.
  notify(block(418, false));
  EXPECT_FALSE(spawner->Spawned()) << "no spawn root in that block";
  notify(block(456, true));
  ASSERT_TRUE(spawner->Spawned());
  EXPECT_EQ(spawner->RealN(), 456);
  EXPECT_EQ(spawner->Car()->transform().parent()->gameObject().name(), "SpawnRoot_5");
  // 456 - 446 is exactly 10 and does not count as reached yet. At 446.5 the gap is 9.5, and the
  // event comes once although three frames pass within range.
  fake.meters = 446;
  world.Frames(2);
  EXPECT_EQ(reached, 0);
  fake.meters = 446.5f;
  world.Frames(3);
  EXPECT_EQ(reached, 1) << "announced once";
  engine::Destroy(&spawner->gameObject());
  world.Frames(1);
  // A destroyed spawner must take its listener with it, or the next block would call into a dead
  // object.
  EXPECT_TRUE(fake.listeners.empty());
}

// --- Daily configuration ---

TEST(DailyConfigurationTest, SizesAreSeededSteppedAndClamped) {
  DailyConfiguration config;
  // Each record holds the minimum, the maximum and the step. The third has a step of 0, and
  // SurviveInFog has no record, so both lead to the default sizes.
  config.MissionConfigurations = {{EMissionType::GiveNDamage, 100, 1000, 50},
                                  {EMissionType::TakeNAmmoBoxes, 3, 9, 4},
                                  {EMissionType::DoubleKillsN, 5, 10, 0}};
  for (int seed = 1; seed < 200; ++seed) {
    const int n = config.GetN(EMissionType::GiveNDamage, seed);
    EXPECT_EQ(n, config.GetN(EMissionType::GiveNDamage, seed)) << "the same seed, the same size";
    EXPECT_EQ(n % 50, 0);
    EXPECT_GE(n, 100);
    // The maximum itself is not reached: draws stay below 1000 and are floored to a multiple of
    // 50, so 950 is the largest.
    EXPECT_LT(n, 1000);
    const int boxes = config.GetN(EMissionType::TakeNAmmoBoxes, seed);
    EXPECT_TRUE(boxes == 3 || boxes == 4 || boxes == 8) << boxes;  // 3..8 floored to 0, 4 or 8, then clamped
    const int fallback = config.GetN(EMissionType::SurviveInFog, seed);
    // The defaults give multiples of 5 from 20 to 45.
    EXPECT_EQ(fallback % 5, 0);
    EXPECT_GE(fallback, 20);
    EXPECT_LT(fallback, 50);
    const int zeroStep = config.GetN(EMissionType::DoubleKillsN, seed);
    // The record's own range of 5 to 10 is ignored as well, so the result is never below the
    // default minimum of 20.
    EXPECT_GE(zeroStep, 20) << "a step of 0 falls back to the defaults";
  }
  EXPECT_EQ(config.GetConfiguration(EMissionType::Free), nullptr);
  EXPECT_EQ(config.GetConfiguration(EMissionType::TakeNAmmoBoxes)->MaxN, 9);
  // 23.7 holds four whole steps of 5, which gives 20, while an exact multiple such as 25 is kept.
  EXPECT_EQ(DailyConfiguration::FloorWithStep(23.7f, 5), 20);
  EXPECT_EQ(DailyConfiguration::FloorWithStep(25, 5), 25);
}

TEST(DailyConfigurationTest, ThePackagedConfigurationHasARecordPerDailyKind) {
  DailyConfiguration& config = DailyConfiguration::GetInstace();
  for (EMissionType type :
       {EMissionType::KillNZombiesUseZWeapon, EMissionType::TakeNAmmoBoxes, EMissionType::GiveNDamage,
        EMissionType::RunToCarNDistance, EMissionType::DoubleKillsN, EMissionType::SurviveInFog,
        EMissionType::KillNZombiesFromShelters}) {
    const MissionTypeConfiguration* c = config.GetConfiguration(type);
    ASSERT_NE(c, nullptr) << engine::meta::EnumName(type);
    // A step of 0 would make the size fall back to the defaults without any error, so the packaged
    // records must have a positive step and a range that is not empty.
    EXPECT_GT(c->StepN, 0);
    EXPECT_LT(c->MinN, c->MaxN);
  }
}

}  // namespace
}  // namespace game
