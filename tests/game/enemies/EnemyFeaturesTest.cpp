/*
 * Drives the enemy features through a real enemy controller in a headless world, with a fake run
 * standing in for the player and the damage calls. A test places the player, builds an enemy
 * carrying one feature, steps it into a state and lets frames pass. It then checks what the fake
 * recorded and what the feature reports. Checks made straight after a state change, with no frame
 * between, pin down effects that happen inside the transition itself. The last test puts several
 * features on one pooled enemy and checks that a second life starts fresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/bus/BusEventManager.h"
#include "core/pool/ObjectPool.h"
#include "core/timing/Rnd.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/BlowFeature.h"
#include "game/enemies/DeathDownFeature.h"
#include "game/enemies/DissolveFeature.h"
#include "game/enemies/RequestObjectsFeature.h"
#include "game/enemies/TimeIntervalDamageFeature.h"
#include "game/enemies/WakeUpAllZombiesOnState.h"
#include "game/events/EventFatalityZombie.h"
#include "game/events/EventGiveDamage.h"
#include "game/events/EventObjectDestroyed.h"
#include "game/events/EventSpawnRequest.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace game {
namespace {

using S = EEnemyState;

class EnemyFeatureTest : public ::testing::Test {
 protected:
  // Two generators are seeded because the core and the engine each keep their own; with both
  // fixed, random picks repeat from run to run.
  void SetUp() override {
    core::Rnd::Seed(99);
    engine::Random::InitState(99);
  }
  // Subscriber lists belong to the event type and not to the fixture, so a handler left behind
  // would still be called in later tests, after the locals it captured are gone.
  void TearDown() override {
    core::BusEventManager<EventGiveDamage>::RemoveAllSubscribers();
    core::BusEventManager<EventObjectDestroyed>::RemoveAllSubscribers();
    core::BusEventManager<EventFatalityZombie>::RemoveAllSubscribers();
    core::BusEventManager<EventSpawnRequest>::RemoveAllSubscribers();
  }

  // An enemy with a "View" child (and an "Effect" child holding a particle system) and the feature F.
  template <class F>
  engine::GameObject* Build(glm::vec3 position, const std::function<void(F&)>& tune) {
    engine::GameObject* go = engine::GameObject::Create("Zombie");
    // The object stays inactive until its fields, children and feature are set, so activation and
    // the first frame see the tuned values and can find the "View" and "Effect" children by name.
    go->SetActive(false);
    go->transform().SetPosition(position);
    auto* e = go->AddComponent<SimpleEnemyController>();
    e->Health = 100;
    e->ActivateDistance = 60;
    e->MoveDistance = 30;
    e->StartAttackingDistance = 0;
    // Zero speed keeps the enemy where it was placed, so the player's coordinates alone decide the
    // distance in each test.
    e->BaseMoveSpeeds = {0.0f};
    e->AllowAggressiveMode = false;
    engine::GameObject::Create("View")->transform().SetParent(&go->transform(), false);
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    effect->transform().SetParent(&go->transform(), false);
    effect->AddComponent<engine::ParticleSystem>()->looping = true;
    auto* f = go->AddComponent<F>();
    if (tune) tune(*f);
    go->SetActive(true);
    world.Frames(1);
    return go;
  }
  template <class F>
  std::pair<SimpleEnemyController*, F*> Make(glm::vec3 position, const std::function<void(F&)>& tune = {}) {
    // The pointers belong to the game object: they go stale once it is destroyed, and callers that
    // loop over cases do that themselves.
    engine::GameObject* go = Build<F>(position, tune);
    return {go->GetComponent<SimpleEnemyController>(), go->GetComponent<F>()};
  }
  // Walks the enemy into Move (no view: the wake-up is ended by hand).
  void Wake(SimpleEnemyController* e) {
    // Waits up to 0.2 s for WakeUp, then calls WakeUpEnd by hand, which must reach Move before
    // another frame runs. A failed ASSERT_EQ leaves this helper but not the calling test, so the
    // test goes on with the enemy in the wrong state.
    e->WakeUpImmediate();
    RunFor(0.2f, [&] { return e->State() == S::WakeUp; });
    e->WakeUpEnd();
    ASSERT_EQ(e->State(), S::Move);
  }
  // Counts time in frames at 60 per second, rounded up: 0.5 s is 30 frames. The done check comes
  // before each frame, so a condition that already holds runs none, and running out of time is not
  // reported; callers check the state themselves.
  void RunFor(float seconds, const std::function<bool()>& done = {}) {
    const int frames = static_cast<int>(std::ceil(seconds * 60.0f));
    for (int i = 0; i < frames && !(done && done()); ++i) world.Frames(1);
  }
  // Reads the child's own active flag, and gives false when there is no "Effect" child at all.
  static bool Shown(engine::Component* f) {
    engine::Transform* t = f->transform().Find("Effect");
    return t && t->gameObject().activeSelf();
  }

  // Declared before the world so that it is destroyed after it: enemies removed while the world
  // goes down can still reach the run.
  gametest::FakeEnemyRun run;
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
};

// --- BlowFeature ---

void Bomb(BlowFeature& b) {
  b.BlowOnState = S::Dead;
  b.PlayOnStates = {S::Dead};
  b._blowGo = "Effect";
  b.EnemyDamage = 300;
  b.EnemyRadius = 4;
  b.PlayerDamage = 20;
  b.PlayerRadius = 3;
  b.IsAcid = true;
  b.BlowCameraEffect = true;
  b.BlowIfPlayerNear = true;
  // The fuse case puts the player at {1, 0, -1}, about 1.41 away and so just inside 1.5, while the
  // starting position 20 away is far outside.
  b.DistanceAutoblow = 1.5f;
}

// Both ways of dying must give the same single blast. The shot deals 150 against 100 health; the
// fuse case deals no damage and only moves the player, yet the enemy must end up dead as well.
TEST_F(EnemyFeatureTest, AnExplodingEnemyBlowsOnceWhenKilledByThePlayerOrByItsOwnFuse) {
  struct Case {
    const char* name;
    bool byProximity;
  } cases[] = {{"shot dead", false}, {"player within the fuse distance", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The run is shared by both cases, so the first case's blast has to go before blasts are
    // counted again.
    run.blasts.clear();
    run.player = {0, 0, -20};
    auto [e, blow] = Make<BlowFeature>({0, 0, 0}, Bomb);
    Wake(e);
    RunFor(0.5f);
    EXPECT_TRUE(run.blasts.empty()) << "no blast while alive and the player is away";
    EXPECT_FALSE(Shown(blow));
    if (c.byProximity)
      run.player = {1, 0, -1};
    else
      e->TakeDamage(150, false);
    RunFor(0.2f);
    EXPECT_TRUE(e->IsDead());
    ASSERT_EQ(run.blasts.size(), 1u);
    const auto& b = run.blasts[0];
    EXPECT_EQ(b.at, e->transform().position());
    EXPECT_FLOAT_EQ(b.enemyRadius, 4);
    EXPECT_FLOAT_EQ(b.enemyDamage, 300);
    EXPECT_FLOAT_EQ(b.playerRadius, 3);
    EXPECT_FLOAT_EQ(b.playerDamage, 20);
    EXPECT_TRUE(b.isGas);
    EXPECT_TRUE(b.cameraEffect);
    EXPECT_TRUE(Shown(blow)) << "the blast effect plays in its state";
    // Offers a dead enemy both triggers again, a player on top of it and a huge blow, to show that
    // neither adds a second blast.
    run.player = {0, 0, 0};
    e->ApplyBlowDamage(5000, true);
    RunFor(1.0f);
    EXPECT_EQ(run.blasts.size(), 1u) << "a dead body does not blow again";
    engine::Destroy(&e->gameObject());
  }
}

TEST_F(EnemyFeatureTest, ABlowOnAnotherStateAndTheFuseEffectFollowTheirStates) {
  run.player = {0, 0, -20};
  // The blast state and the effect states differ here, which shows that the two settings work
  // independently: Move shows the effect without a blast, and Attack blows.
  auto [e, blow] = Make<BlowFeature>({0, 0, 0}, [](BlowFeature& b) {
    b.BlowOnState = S::Attack;
    b.PlayOnStates = {S::Move};
    b._blowGo = "Effect";
  });
  EXPECT_FALSE(Shown(blow));
  Wake(e);
  EXPECT_TRUE(Shown(blow)) << "the fuse burns while it moves";
  EXPECT_TRUE(run.blasts.empty());
  // No frame runs between the transition and the check, so the blast must be counted inside the
  // transition call.
  e->CallTransition(S::Attack);
  EXPECT_EQ(blow->Blows(), 1);
}

// --- TimeIntervalDamageFeature ---

void Gas(TimeIntervalDamageFeature& g) {
  g.Radius = 3;
  g.DamageOnStates = {S::Move, S::Attack};
  g.PlayerDamage = 4;
  g.EnemyDamage = 2;
  g.IntervalDamage = 1;
  g.IsAcidDamage = true;
  // Half a second lies between the two looks the cloud test takes, at 0.3 s and at 0.7 s after
  // waking.
  g.DelayTimeShowAcid = 0.5f;
  g._acidGo = "Effect";
}

// With an interval of 1 s, 3.5 s holds four hits: one at the start and one after each full second.
// The player at {1, 0, -1} is about 1.41 away, inside the radius of 3; at 5 away he takes nothing,
// but the area damage to enemies still goes out four times.
TEST_F(EnemyFeatureTest, APoisonCloudHurtsOncePerIntervalOnlyInItsStatesDuringTheRun) {
  struct Case {
    const char* name;
    glm::vec3 player;
    bool moving, paused, over;
    size_t playerHits, areaHits;
  } cases[] = {
      {"player in the cloud", {1, 0, -1}, true, false, false, 4, 4},
      {"player outside the radius", {0, 0, -5}, true, false, false, 0, 4},
      {"state not listed", {1, 0, -1}, false, false, false, 0, 0},
      {"paused", {1, 0, -1}, true, true, false, 0, 0},
      {"run over", {1, 0, -1}, true, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.gasBites.clear();
    run.areaDamages.clear();
    run.player = c.player;
    auto [e, gas] = Make<TimeIntervalDamageFeature>({0, 0, 0}, Gas);
    if (c.moving) Wake(e);
    // Set after Wake, which needs frames of its own. No frame runs between entering Move and these
    // flags, so the paused and finished cases can expect zero hits.
    run.paused = c.paused;
    run.inProgress = !c.over;
    RunFor(3.5f);
    EXPECT_EQ(run.gasBites.size(), c.playerHits);
    for (float d : run.gasBites) EXPECT_FLOAT_EQ(d, 4);
    EXPECT_EQ(run.areaDamages.size(), c.areaHits);
    if (!run.areaDamages.empty()) {
      EXPECT_EQ(run.areaDamages[0].at, e->transform().position());
      EXPECT_FLOAT_EQ(run.areaDamages[0].radius, 3);
      EXPECT_FLOAT_EQ(run.areaDamages[0].damage, 2);
    }
    // These flags outlive the case; left as they were, the next enemy would be built and woken in
    // a paused or finished run.
    run.paused = false;
    run.inProgress = true;
    engine::Destroy(&e->gameObject());
    world.Frames(1);
  }
}

TEST_F(EnemyFeatureTest, ThePoisonCloudShowsAfterItsDelayAndHidesAtOnceOutsideItsStates) {
  run.player = {0, 0, -20};
  auto [e, gas] = Make<TimeIntervalDamageFeature>({0, 0, 0}, Gas);
  EXPECT_FALSE(gas->CloudShown());
  Wake(e);
  RunFor(0.3f);
  EXPECT_FALSE(gas->CloudShown()) << "not before the delay";
  RunFor(0.4f);
  EXPECT_TRUE(gas->CloudShown());
  // The check follows with no frame between, so hiding must happen during the damage call and not
  // at the next update.
  e->TakeDamage(500, false);
  EXPECT_FALSE(gas->CloudShown()) << "dead: hidden at once";

  // Leaving the states before the delay is over: the cloud never shows.
  auto [e2, gas2] = Make<TimeIntervalDamageFeature>({5, 0, 0}, Gas);
  Wake(e2);
  // Death comes at 0.2 s, before the 0.5 s delay is over. The further second runs well past it, so
  // a show that was still pending would be caught.
  RunFor(0.2f);
  e2->TakeDamage(500, false);
  RunFor(1.0f);
  EXPECT_FALSE(gas2->CloudShown());
}

// --- RequestObjectsFeature and WakeUpAllZombiesOnState ---

TEST_F(EnemyFeatureTest, ACallingEnemyRequestsOneOfItsOrdersAndWakesTheStreetOnItsState) {
  std::vector<std::vector<SpawnToZone>> requests;
  // Declared after the vector its handler captures by reference, so it is destroyed first.
  auto sub = core::BusEventManager<EventSpawnRequest>::SubscribeScoped(
      this, [&](const EventSpawnRequest& r) { requests.push_back(r.SpawnRequest()); });
  SpawnToZone dogs{EFieldObject::Dog, ESpawnZone::XXX, ESpawnDepth::Both, 3};
  SpawnToZone men{EFieldObject::Man, ESpawnZone::XXX, ESpawnDepth::Forward, 5};
  // At 50 the player is between MoveDistance 30 and ActivateDistance 60, so the idle check is not
  // disturbed by the enemy waking on its own.
  run.player = {0, 0, -50};  // seen, but beyond the wake-up distance
  auto [e, feature] = Make<RequestObjectsFeature>({0, 0, 0}, [&](RequestObjectsFeature& f) {
    f.RequestOnState = S::WakeUp;
    f.MobWaves = {dogs, men};
  });
  RunFor(0.5f);
  EXPECT_TRUE(requests.empty()) << "nothing while idle";
  e->WakeUpImmediate();
  RunFor(0.2f, [&] { return e->State() == S::WakeUp; });
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_EQ(requests[0].size(), 1u);
  EXPECT_TRUE(requests[0][0] == dogs || requests[0][0] == men);
  EXPECT_EQ(run.wakeAll, 1);
  e->WakeUpEnd();
  e->TakeDamage(500, false);
  EXPECT_EQ(requests.size(), 1u) << "other states call nobody";

  // Both orders come up over many cries (the engine's generator picks uniformly).
  int dogCalls = 0;
  // A uniform pick between two orders gives about 20 dog calls in 40 cries. The accepted range of
  // 6 to 34 is wide, so it catches a pick that hardly varies, not a slight bias.
  for (int i = 0; i < 40; ++i) {
    e->ResetState();
    e->WakeUpImmediate();
    RunFor(0.1f, [&] { return e->State() == S::WakeUp; });
    if (requests.back()[0] == dogs) ++dogCalls;
  }
  EXPECT_GT(dogCalls, 5);
  EXPECT_LT(dogCalls, 35);
}

// The state is Move, so passing through WakeUp must leave the count at 0; the call has to come
// from WakeUpEnd itself, since no frame follows it.
TEST_F(EnemyFeatureTest, AScreamerWakesTheStreetWhenEnteringItsState) {
  run.player = {0, 0, -20};
  auto [e, scream] =
      Make<WakeUpAllZombiesOnState>({0, 0, 0}, [](WakeUpAllZombiesOnState& w) { w._enemyState = S::Move; });
  e->WakeUpImmediate();
  RunFor(0.2f, [&] { return e->State() == S::WakeUp; });
  EXPECT_EQ(run.wakeAll, 0);
  e->WakeUpEnd();
  EXPECT_EQ(run.wakeAll, 1);
}

// --- DeathDownFeature ---

TEST_F(EnemyFeatureTest, ADeadBodySinksToItsTargetHeightAndComesBackOnRestart) {
  // At speed 0.5 the body is at -0.5 after one second; the tolerance of 0.05 is about six frames
  // of sinking. After four seconds it would be at -2 if nothing stopped it, so an exact -1 proves
  // the stop.
  run.player = {0, 0, -20};
  auto [e, down] = Make<DeathDownFeature>({0, 0, 0}, [](DeathDownFeature& d) {
    d._goToDown = "View";
    d._targetHeight = -1;
    d._speed = 0.5f;
  });
  Wake(e);
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(down->Height(), 0) << "alive: it stays";
  e->TakeDamage(500, false);
  RunFor(1.0f);
  EXPECT_NEAR(down->Height(), -0.5f, 0.05f);
  RunFor(3.0f);
  EXPECT_FLOAT_EQ(down->Height(), -1) << "stops at its target height";
  // The height is read with no frame between, so the reset must put it back at once and not glide
  // up.
  e->ResetState();
  EXPECT_FLOAT_EQ(down->Height(), 0);
}

// --- DissolveFeature ---

TEST(DissolvePriorityTest, OnlyAVisibleOrVeryNearFadingEnemyIsTargetable) {
  // Pairs of values sit on either side of each limit: 0.39 and 0.41 at distance 20, 0.10 and 0.16
  // at distance 8, and 1.9 against 2.1 sideways or 5.9 against 6.1 ahead for the box in front of
  // the player. A faded enemy gets -100000 when far but 0 when near, so the two are told apart.
  struct Case {
    float dissolve, dx, dz, priority;
  } cases[] = {
      {0.39f, 0, 20, -100000}, {0.41f, 0, 20, 1},   // far along the street: only above 0.4
      {0.10f, 0, 8, 0},        {0.16f, 0, 8, 1},    // nearer: above 0.15
      {0.0f, 1.9f, 5.9f, 1},   {0.0f, 2.1f, 5, 0},  // right in front of the player: always
      {0.0f, 1, 6.1f, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(DissolveFeature::PriorityFor(c.dissolve, c.dx, c.dz), c.priority)
        << c.dissolve << " " << c.dx << " " << c.dz;
}

void Ghost(DissolveFeature& d) {
  d.DissolveObject = "View";
  d.IdleCurve = engine::AnimationCurve::Constant(0, 1, 0.05f);
  // Rises in a straight line from 0.1 at time 0 to 1 at time 1, which is 0.55 at 0.5 and 0.64 at
  // 0.6. The test that hurts the enemy expects more than 0.4 after half a second and a halt
  // between 0.64 and 0.7.
  d.DissolveCurve = engine::AnimationCurve::Linear(0, 0.1f, 1, 1);
}

TEST_F(EnemyFeatureTest, AFadingEnemyComesIntoSightWhenHurtAndIsTargetableOnlyWhenVisible) {
  run.player = {0, 0, -20};
  auto [e, ghost] = Make<DissolveFeature>({0, 0, 0}, Ghost);
  RunFor(0.5f);
  EXPECT_LE(ghost->Dissolve(), 0.2f) << "idle: faded along its idle curve";
  EXPECT_LT(e->GetMultiplierPriority(), 0) << "faded beyond 12 m: never chosen";
  // The hit of 10 leaves 90 health: it starts the fade-in without killing the enemy.
  e->TakeDamage(10, false);
  ASSERT_TRUE(ghost->DamageStarted());
  RunFor(0.5f);
  const float mid = ghost->Dissolve();
  EXPECT_GT(mid, 0.4f);
  EXPECT_GT(e->GetMultiplierPriority(), 0) << "visible enough far away: targetable";
  RunFor(1.0f);
  EXPECT_GE(ghost->Dissolve(), 0.64f);
  EXPECT_LT(ghost->Dissolve(), 0.7f) << "stops rising once past 0.64";
  // Near the player a faded one is targetable only right in front of him.
  e->ResetState();
  EXPECT_FALSE(ghost->DamageStarted());
  RunFor(0.2f);
  run.player = {0, 0, -8};
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(e->GetMultiplierPriority(), 0);
  run.player = {1, 0, -5};
  // Now 1 to the side and 5 ahead, inside the 2 by 6 box, so even a faded enemy counts; at 8 ahead
  // it did not.
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(e->GetMultiplierPriority(), 1);
}

TEST_F(EnemyFeatureTest, WithoutAPlayerTheDissolveJustCycles) {
  // Set before the enemy is built, so the feature never sees a player. The expected value is the
  // fractional part of the level time: 2.25 s would give 0.25.
  run.playerExists = false;
  auto [e, ghost] = Make<DissolveFeature>({0, 0, 0}, Ghost);
  RunFor(0.5f);
  EXPECT_NEAR(ghost->Dissolve(), std::fmod(engine::Time::timeSinceLevelLoad, 1.0), 1e-4);
}

// --- Reuse from the pool ---

TEST_F(EnemyFeatureTest, FeaturesForgetTheirLastLifeWhenTheEnemyComesBackFromThePool) {
  run.player = {0, 0, -20};
  engine::GameObject* poolObject = engine::GameObject::Create("CommonPool");
  auto* pool = poolObject->AddComponent<core::ObjectPool>();
  core::TemplateRef templ("Toxic", [this] {
    engine::GameObject* go = Build<TimeIntervalDamageFeature>({0, 0, 0}, Gas);
    // Build has already activated the object with the gas feature, so it is switched off again
    // while the other features are added and tuned.
    go->SetActive(false);
    go->AddComponent<BlowFeature>()->BlowOnState = S::Dead;
    go->AddComponent<DeathDownFeature>()->_targetHeight = -1;
    Ghost(*go->AddComponent<DissolveFeature>());
    go->SetActive(true);
    return go;
  });
  engine::GameObject* go = pool->Get(templ);
  world.Frames(1);
  auto* e = go->GetComponent<SimpleEnemyController>();
  auto* gas = go->GetComponent<TimeIntervalDamageFeature>();
  Wake(e);
  RunFor(1.0f);
  ASSERT_TRUE(gas->CloudShown());
  // A light hit first, to start the dissolve while the enemy lives; the killing hit later sets off
  // the blast and the sinking. Each feature then has something to forget.
  e->TakeDamage(10, false);
  run.player = {1, 0, -1};
  RunFor(0.5f);
  e->TakeDamage(500, false);
  RunFor(1.0f);
  EXPECT_EQ(go->GetComponent<BlowFeature>()->Blows(), 1);
  EXPECT_LT(go->GetComponent<DeathDownFeature>()->Height(), -0.2f);
  EXPECT_TRUE(go->GetComponent<DissolveFeature>()->DamageStarted());

  pool->ToPool(go);
  engine::GameObject* again = pool->Get(templ);
  // The reuse checks depend on getting the same object back; the component pointers taken in the
  // first life are read again below.
  ASSERT_EQ(again, go);
  EXPECT_EQ(gas->EnemyState(), S::Wait);
  EXPECT_FALSE(gas->CloudShown());
  EXPECT_EQ(gas->Passes(), 0);
  EXPECT_EQ(go->GetComponent<BlowFeature>()->Blows(), 0);
  EXPECT_FLOAT_EQ(go->GetComponent<DeathDownFeature>()->Height(), 0);
  EXPECT_FALSE(go->GetComponent<DissolveFeature>()->DamageStarted());
  // Back in Wait the cloud does not hurt (the last life ended in Dead, which is not listed either).
  run.gasBites.clear();
  // The player still stands at {1, 0, -1}, inside the cloud's radius, so the absence of bites
  // comes from the state and not from distance.
  RunFor(1.0f);
  EXPECT_TRUE(run.gasBites.empty());
}

}  // namespace
}  // namespace game
