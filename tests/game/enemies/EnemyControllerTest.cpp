/*
 * Drives SimpleEnemyController frame by frame through a headless world against a fake run, which
 * supplies the player's position and the run's flags and records bites, deaths and registrations.
 * Enemies are built inactive, configured, then switched on, and the tests steer them by moving the
 * player and advancing frames. Where no animation view is attached, the tests call the moments a
 * clip would raise, such as the end of a wake-up, themselves. A second group attaches the view and
 * checks that states turn into triggers and animation messages into controller steps. The last
 * test takes the limb component alone through losing and regaining its parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/bus/BusEventManager.h"
#include "core/pool/ObjectPool.h"
#include "core/timing/Rnd.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/books/WeaponParams.h"
#include "game/enemies/AvatarFX.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/events/EventFatalityZombie.h"
#include "game/events/EventGiveDamage.h"
#include "game/events/EventObjectDestroyed.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace game {
namespace {

using S = EEnemyState;

using gametest::Anim;

// Only damage and weapon type are set; the other fields of the hit keep their defaults.
WeaponHit Shot(float damage, EWeaponType type) {
  WeaponHit hit;
  hit.Damage = damage;
  hit.WeaponType = type;
  return hit;
}

// Design values that make the paths easy to read: wake within 5 m (10 m along Z), attack within 2 m.
void Configure(SimpleEnemyController& e) {
  e.ZombieType = EFieldObject::Man;
  e.Health = 100;
  e.AttackDamage = 10;
  e.ActivateDistance = 30;
  e.MoveDistance = 5;
  e.MoveDistanceZMultiplier = 2;
  e.StartAttackingDistance = 2;
  e.HitDistance = 2.5f;
  // The life's move index picks one of these speeds, and a random factor from 0.9 up to 1.15
  // scales it.
  e.BaseMoveSpeeds = {2.0f, 4.0f};
  // Off by default, so an aggressive run changes nothing unless a test's `tune`, which runs after
  // this function, turns it on.
  e.AllowAggressiveMode = false;
}

// Gives each test its own fake run and world. The helpers return raw pointers to controllers that
// belong to game objects of that world, so the pointers must not outlive it.
class EnemyTest : public ::testing::Test {
 protected:
  // Speeds, wake-up distances and variants are drawn at random; a fixed seed makes every run of a
  // test see the same draws.
  void SetUp() override { core::Rnd::Seed(1234); }
  void TearDown() override {
    // Subscribers are kept per event type rather than per fixture, so one left behind would still
    // be called during the next test.
    core::BusEventManager<EventGiveDamage>::RemoveAllSubscribers();
    core::BusEventManager<EventObjectDestroyed>::RemoveAllSubscribers();
    core::BusEventManager<EventFatalityZombie>::RemoveAllSubscribers();
  }

  // A new enemy at `position` (its first start, one frame later, resets it once more).
  SimpleEnemyController* Make(glm::vec3 position,
                              const std::function<void(SimpleEnemyController&)>& tune = {},
                              bool withCollider = false) {
    engine::GameObject* go = engine::GameObject::Create("Zombie");
    // The object stays inactive until the position, Configure and `tune` are done. Activation
    // already sets up a life, and some tests read the speed or wake-up distance straight after
    // this call, so a value set later would miss that setup.
    go->SetActive(false);
    go->transform().SetPosition(position);
    if (withCollider) go->AddComponent<engine::BoxCollider>();
    auto* e = go->AddComponent<SimpleEnemyController>();
    Configure(*e);
    if (tune) tune(*e);
    go->SetActive(true);
    return e;
  }
  // Runs physics steps until `done` or `seconds` of game time have passed.
  void RunFor(float seconds, const std::function<bool()>& done = {}) {
    // Half a second becomes 30 frames. `done` is asked before each frame, so a condition that
    // already holds costs none. Running out of time is not reported, which is why callers check
    // the state afterwards.
    int frames = static_cast<int>(std::ceil(seconds * 60.0f));
    for (int i = 0; i < frames && !(done && done()); ++i) world.Frames(1);
  }
  // An enemy chasing the player from `position`.
  SimpleEnemyController* Moving(glm::vec3 position,
                                const std::function<void(SimpleEnemyController&)>& tune = {}) {
    auto* e = Make(position, tune);
    // The first start resets the enemy, so waking it before this frame would be undone.
    world.Frames(1);
    e->WakeUpImmediate();
    RunFor(0.2f, [&] { return e->State() == S::WakeUp; });
    // No clip is attached to end the wake-up, so the test ends it by hand.
    e->WakeUpEnd();
    // An ASSERT cannot be used in a function that returns a value, so on failure the caller still
    // gets the enemy and carries on.
    EXPECT_EQ(e->State(), S::Move);
    return e;
  }

  // Declared before `world` so that it is destroyed after it: whatever is torn down with the world
  // can still reach the run.
  gametest::FakeEnemyRun run;
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
};

TEST_F(EnemyTest, WaitsUntilThePlayerComesWithinTheActivateDistance) {
  run.player = {0, 0, -40};
  auto* e = Make({0, 0, 0});
  RunFor(0.5f);
  EXPECT_EQ(e->State(), S::Wait);
  EXPECT_FALSE(e->IsActive());
  // 29 m is inside the 30 m activate distance but far outside the wake-up box, at most 12 m along
  // Z, so the enemy stops at Idle.
  run.player = {0, 0, -29};
  RunFor(0.1f);
  EXPECT_EQ(e->State(), S::Idle);
  EXPECT_TRUE(e->IsActive());
}

TEST_F(EnemyTest, WakesUpInsideTheWakeUpBoxOrWhenForced) {
  // The wake-up distance of a life is 5 × [0.8, 1.2): inside 4 m across and 8 m along always wakes,
  // beyond 6 m across or 12 m along never does.
  struct Case {
    glm::vec3 player;
    bool wakes;
  } cases[] = {{{3.9f, 0, 0}, true},
               {{0, 0, -7.9f}, true},
               {{6.1f, 0, 0}, false},
               {{0, 0, -12.1f}, false},
               {{3.9f, 0, -12.1f}, false}};
  // The last case is close enough across but too far along Z: both axes must fit before the enemy
  // wakes.
  for (const auto& c : cases) {
    run.player = c.player;
    auto* e = Make({0, 0, 0});
    RunFor(0.3f);
    EXPECT_EQ(e->State() == S::WakeUp, c.wakes) << c.player.x << " " << c.player.z;
    engine::Destroy(&e->gameObject());
  }
  run.player = {0, 0, -25};
  auto* far = Make({0, 0, 0});
  RunFor(0.2f);
  ASSERT_EQ(far->State(), S::Idle);
  // The forced wake-up is held back, not dropped: once the player is alive again the enemy wakes
  // without a second call.
  run.alive = false;
  far->WakeUpImmediate();
  RunFor(0.2f);
  EXPECT_EQ(far->State(), S::Idle) << "a dead player wakes nobody";
  run.alive = true;
  RunFor(0.1f);
  EXPECT_EQ(far->State(), S::WakeUp);
}

TEST_F(EnemyTest, ChasesTowardThePlayersLaneHalfwayAlongZ) {
  run.player = {0, 0, 0};
  auto* e = Moving({4, 0, 20});
  const glm::vec3 before = e->transform().position();
  RunFor(0.5f);
  const glm::vec3 after = e->transform().position();
  // The target takes the player's x at once but only half the distance along Z: from z = 19, with
  // the player at 0, it lies near z = 9.5.
  EXPECT_NEAR(e->TargetPoint().x, 0, 1e-4);
  EXPECT_NEAR(e->TargetPoint().z, after.z * 0.5f, 0.2f);
  EXPECT_LT(after.x, before.x);
  EXPECT_LT(after.z, before.z);
  const float moved = glm::length(after - before);
  // At the slowest speed, 1.8 m/s, half a second should cover 0.9 m, give or take 0.18 m.
  EXPECT_NEAR(moved, e->MoveSpeed() * 0.5f, e->MoveSpeed() * 0.1f);
  // The bounds cover whichever base speed was drawn: 0.9 × 2 = 1.8 at the least, below 1.15 × 4 =
  // 4.6 at the most.
  EXPECT_GE(e->MoveSpeed(), 0.9f * 2.0f);
  EXPECT_LT(e->MoveSpeed(), 1.15f * 4.0f);
}

TEST_F(EnemyTest, AttacksInRangeAtMostEveryThreeSecondsAndBitesAtTheHitMoment) {
  run.player = {0, 0, 0};
  auto* e = Moving({0, 0, 1.5f});
  RunFor(0.1f, [&] { return e->State() == S::Attack; });
  ASSERT_EQ(e->State(), S::Attack);
  EXPECT_TRUE(e->IsAttacking());
  // Puts the enemy back at a known distance, in front of the player and within the 2.5 m hit
  // distance, so the bite does not depend on how far it has walked.
  e->transform().SetPosition({0, 0, 1.5f});
  RunFor(0.05f);
  EXPECT_TRUE(e->TryDamageToPlayer());
  ASSERT_EQ(run.bites.size(), 1u);
  EXPECT_FLOAT_EQ(run.bites[0], 10);
  RunFor(0.3f);
  EXPECT_EQ(e->State(), S::Move) << "back to the chase after the strike";
  // Still in range: no second attack before 3 s have passed since the first.
  RunFor(2.0f, [&] { return e->State() == S::Attack; });
  EXPECT_EQ(e->State(), S::Move);
  RunFor(1.5f, [&] { return e->State() == S::Attack; });
  EXPECT_EQ(e->State(), S::Attack);
}

TEST_F(EnemyTest, InAShelterTheSquaredAttackRangeIsHalved) {
  run.shelter = true;
  run.player = {0, 0, 0};
  // Range 2: in a shelter an attack starts only below 2 × √0.5 ≈ 1.414 m. These two stand still.
  auto still = [](SimpleEnemyController& c) { c.BaseMoveSpeeds = {0}; };
  // 1.46² ≈ 2.13 lies between the halved limit of 2 and the full 4, so this enemy attacks only
  // once the shelter is gone. Below, 1.38² ≈ 1.90 is under 2 and passes even in the shelter.
  // Walking would blur such narrow margins, hence the zero speed.
  auto* outside = Moving({0, 0, 1.46f}, still);
  RunFor(0.5f);
  EXPECT_EQ(outside->State(), S::Move);
  run.shelter = false;
  RunFor(0.1f);
  EXPECT_EQ(outside->State(), S::Attack) << "out of the shelter the full range applies";
  run.shelter = true;
  auto* inside = Moving({0, 0, 1.38f}, still);
  RunFor(0.1f, [&] { return inside->State() == S::Attack; });
  EXPECT_EQ(inside->State(), S::Attack);
}

TEST_F(EnemyTest, BitesAreWeakWhileHurtAndImpossibleFromBehind) {
  run.player = {0, 0, 0};
  auto* e = Moving({0, 0, 1.5f});
  // Any damage opens the hurt window, here a single point; a bite inside it deals 0.5 instead of
  // the full 10.
  e->TakeDamage(1, false);
  EXPECT_TRUE(e->OnDamaged());
  world.Frames(1);
  EXPECT_TRUE(e->TryDamageToPlayer());
  EXPECT_FLOAT_EQ(run.bites.back(), 0.5f);
  RunFor(0.6f);
  EXPECT_FALSE(e->OnDamaged()) << "the hurt window lasts half a second";
  // The enemy kept chasing during the wait, so it is set back in front of the player before the
  // full-strength bite.
  e->transform().SetPosition({0, 0, 1.5f});
  world.Frames(1);
  EXPECT_TRUE(e->TryDamageToPlayer());
  EXPECT_FLOAT_EQ(run.bites.back(), 10);
  // Pushed back to 0.1 m ahead of the player: in range, but he has passed it.
  e->transform().SetPosition({0, 0, 0.1f});
  world.Frames(1);
  EXPECT_FALSE(e->TryDamageToPlayer());
  EXPECT_EQ(run.bites.size(), 2u);
}

TEST_F(EnemyTest, WeaponDamageFollowsTheWeaponTypeAndTheEventCarriesWhatWasDealt) {
  std::vector<float> dealt;
  auto sub = core::BusEventManager<EventGiveDamage>::SubscribeScoped(
      this, [&](const EventGiveDamage& e) { dealt.push_back(e.Damage()); });
  run.player = {0, 0, -40};
  auto* e = Make({0, 0, 0}, [](SimpleEnemyController& c) {
    c.Health = 200;
    c.WeaponToMultiplayerDamage = {{EWeaponType::Sniper, 3}, {EWeaponType::Shotgun, 0.5f}};
  });
  // Health carries over from case to case: 40 × 0.5 = 20 leaves 180, the pistol has no entry and
  // counts as 1, so 30 leaves 150, and 50 × 3 = 150 leaves exactly 0, which counts as dead. The
  // event carries the multiplied damage.
  struct Case {
    EWeaponType type;
    float damage;
    float health;
  } cases[] = {{EWeaponType::Shotgun, 40, 180}, {EWeaponType::Pistol, 30, 150}, {EWeaponType::Sniper, 50, 0}};
  for (const auto& c : cases) {
    WeaponHit hit;
    hit.Damage = c.damage;
    hit.WeaponType = c.type;
    const bool dead = e->ApplyWeaponDamage(hit);
    EXPECT_FLOAT_EQ(e->CurrentHealth(), c.health);
    EXPECT_EQ(dead, c.health == 0);
  }
  EXPECT_EQ(dealt, (std::vector<float>{20, 30, 150}));
  EXPECT_FLOAT_EQ(e->GetDamageMultiplier(EWeaponType::Melee), 1);
}

TEST_F(EnemyTest, AHitFlinchesOnlyAChasingEnemyAndTheFlinchEndsBackInTheChase) {
  run.player = {0, 0, -40};
  auto* waiting = Make({0, 0, 0});
  waiting->ApplyWeaponDamage(Shot(10, EWeaponType::Pistol));
  EXPECT_EQ(waiting->State(), S::Wait);
  EXPECT_FALSE(waiting->IsKicked()) << "no flinch flag without the flinch";

  run.player = {0, 0, 0};
  auto* e = Moving({0, 0, 20});
  e->ApplyWeaponDamage(Shot(10, EWeaponType::Pistol));
  EXPECT_EQ(e->State(), S::Hit);
  EXPECT_TRUE(e->IsKicked());
  EXPECT_TRUE(e->ForceToAttack());
  // A second hit during the flinch neither restarts nor stacks it: one HitEnded is enough to
  // return to the chase.
  e->ApplyWeaponDamage(Shot(10, EWeaponType::Pistol));
  EXPECT_EQ(e->State(), S::Hit);
  e->HitEnded();
  EXPECT_EQ(e->State(), S::Move);
  EXPECT_FALSE(e->IsKicked());
}

TEST_F(EnemyTest, DeathIsAnnouncedOnceAndLaterHitsChangeNothing) {
  std::vector<EventObjectDestroyed> destroyed;
  int damageEvents = 0, fatalities = 0;
  auto a = core::BusEventManager<EventObjectDestroyed>::SubscribeScoped(
      this, [&](const EventObjectDestroyed& e) { destroyed.push_back(e); });
  auto b = core::BusEventManager<EventGiveDamage>::SubscribeScoped(
      this, [&](const EventGiveDamage&) { ++damageEvents; });
  auto c = core::BusEventManager<EventFatalityZombie>::SubscribeScoped(
      this, [&](const EventFatalityZombie&) { ++fatalities; });
  run.player = {0, 0, -40};
  auto* e = Make(
      {0, 0, 0}, [](SimpleEnemyController& c) { c.ZombieType = EFieldObject::Fat; }, true);
  auto* collider = e->gameObject().GetComponent<engine::BoxCollider>();
  e->ApplyBlowDamage(1000, false);
  EXPECT_TRUE(e->IsDead());
  EXPECT_TRUE(e->IsWaitDeathFrame());
  // The collider turns into a trigger at the moment of death, so the body no longer blocks
  // anything.
  EXPECT_TRUE(collider->isTrigger());
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed[0].FieldObjectType(), EFieldObject::Fat);
  // A blow is given no weapon, yet the event still has to name one and reports AKA.
  EXPECT_EQ(destroyed[0].WeaponType(), EWeapon::AKA);
  EXPECT_TRUE(destroyed[0].IsBlow());
  EXPECT_EQ(fatalities, 1);
  EXPECT_EQ(run.deaths, 1);
  EXPECT_FLOAT_EQ(e->GetDangerScore(), 50);

  // A blow on the dead still draws its factor: the shared stream moves on by one draw.
  core::Rnd::Seed(77);
  // Takes the reference first: same seed, one draw thrown away, the next one remembered. If the
  // blow drew twice or not at all, the comparison below would fail.
  core::Rnd::Next(0.5f, 1.5f);
  const float expectedNext = core::Rnd::Next(0.0f, 1.0f);
  core::Rnd::Seed(77);
  e->ApplyBlowDamage(10, true);
  EXPECT_FLOAT_EQ(core::Rnd::Next(0.0f, 1.0f), expectedNext);
  e->TakeDamage(5, false);
  e->ApplyAbstractDamage(5);
  // The result tells whether the enemy is dead, not whether this shot did anything, so it is true
  // here although no damage is dealt.
  EXPECT_TRUE(e->ApplyWeaponDamage(Shot(5, EWeaponType::Pistol)));
  EXPECT_EQ(damageEvents, 1);
  EXPECT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(run.deaths, 1);
  EXPECT_FLOAT_EQ(e->CurrentHealth(), 0);
  // The death-frame flag is set as soon as the enemy dies and must be cleared by the frames that
  // follow.
  world.Frames(5);
  EXPECT_FALSE(e->IsWaitDeathFrame());
}

TEST_F(EnemyTest, GoAwayLeavesAboutOneInFiveHuntingAndGoneEnemiesHeadDownTheStreet) {
  run.player = {0, 0, -40};
  auto* e = Make({0, 0, 0});
  int gone = 0;
  // ResetState clears the going-away flag, which makes every pass an independent trial. Four in
  // five of 2000 is about 1600, and the bounds leave room for chance.
  for (int i = 0; i < 2000; ++i) {
    e->ResetState();
    e->GoAway();
    gone += e->IsGoingAway();
  }
  EXPECT_GT(gone, 1480);
  EXPECT_LT(gone, 1680);
  run.player = {0, 0, 0};
  auto* m = Moving({0, 0, 1.5f});
  // One call may leave the enemy hunting, so it is repeated until it takes effect. The enemy
  // starts 1.5 m from the player, within attack range, so the missing attack below is due to its
  // going away.
  core::Rnd::Seed(5);
  while (!m->IsGoingAway()) m->GoAway();
  RunFor(0.5f);
  EXPECT_EQ(m->TargetPoint(), glm::vec3(0, 0, 5000));
  EXPECT_NE(m->State(), S::Attack) << "an enemy that goes away attacks nobody";
}

TEST_F(EnemyTest, ComesBackFromThePoolFreshAndRegistered) {
  run.player = {0, 0, -40};
  engine::GameObject* poolObject = engine::GameObject::Create("CommonPool");
  auto* pool = poolObject->AddComponent<core::ObjectPool>();
  core::TemplateRef templ("Man", [] {
    engine::GameObject* go = engine::GameObject::Create("Man");
    // Inactive while it is configured, as in Make, so that the first life already starts from
    // these values.
    go->SetActive(false);
    Configure(*go->AddComponent<SimpleEnemyController>());
    go->SetActive(true);
    return go;
  });
  engine::GameObject* go = pool->Get(templ);
  auto* e = go->GetComponent<SimpleEnemyController>();
  ASSERT_EQ(run.registered.size(), 1u);
  world.Frames(1);
  // The first life is made to leave traces, namely another state, lost health and an open hurt
  // window, so that the checks after the second Get have something to find if the reset misses a
  // field.
  run.player = {0, 0, 0};
  e->WakeUpImmediate();
  RunFor(0.2f);
  e->WakeUpEnd();
  e->TakeDamage(60, false);
  e->GoAway();
  pool->ToPool(go);
  EXPECT_TRUE(run.registered.empty());
  engine::GameObject* again = pool->Get(templ);
  // The same object must come back; with a newly built one the checks below would say nothing
  // about reuse.
  ASSERT_EQ(again, go);
  EXPECT_EQ(run.registered.size(), 1u);
  // The player still stands right beside it, but no frame has run since Get, so the state shown is
  // the one the reset left.
  EXPECT_EQ(e->State(), S::Wait);
  EXPECT_FLOAT_EQ(e->CurrentHealth(), 100);
  EXPECT_FALSE(e->OnDamaged());
  EXPECT_FALSE(e->IsGoingAway());
  EXPECT_FALSE(e->IsAttacking());
  const float base = e->BaseMoveSpeeds[static_cast<size_t>(e->MoveAnimIndex())];
  EXPECT_GE(e->MoveSpeed(), 0.9f * base);
  EXPECT_LT(e->MoveSpeed(), 1.15f * base);
}

TEST_F(EnemyTest, AggressiveMissionsStartEveryWillingEnemyAwakeAndFaster) {
  run.aggressive = true;
  for (bool allow : {true, false}) {
    auto* e = Make({0, 0, 0}, [&](SimpleEnemyController& c) {
      c.AllowAggressiveMode = allow;
      c.BaseMoveSpeeds = {2};
    });
    EXPECT_EQ(e->ForceToAttack(), allow);
    // With a base speed of 2, a willing enemy gets from 2.7 up to 3.45 and an unwilling one from
    // 1.8 up to 2.3. The ranges do not overlap, so a wrong factor cannot pass.
    const float factor = allow ? 1.5f : 1.0f;
    EXPECT_GE(e->MoveSpeed(), 0.9f * 2 * factor);
    EXPECT_LT(e->MoveSpeed(), 1.15f * 2 * factor);
  }
  run.aggressive = false;
  // The cap replaces the base of 5 before the random factor is applied: 2 × 0.8 = 1.6 up to 2 ×
  // 1.2 = 2.4, instead of 4 to 6.
  run.danger = 2;
  auto* capped = Make({0, 0, 0});
  EXPECT_GE(capped->FinalMoveDistance(), 1.6f);
  EXPECT_LT(capped->FinalMoveDistance(), 2.4f) << "the danger distance caps the wake-up distance";
  // The override counts from 1 and the index from 0, so 2 selects the second speed.
  auto* fixedVariant = Make({0, 0, 0}, [](SimpleEnemyController& c) { c.OverridedMoveAnimIndex = 2; });
  EXPECT_EQ(fixedVariant->MoveAnimIndex(), 1);
}

TEST_F(EnemyTest, PriorityDangerAndFirePoint) {
  run.player = {0, 0, -40};
  auto* e = Make({1, 0, 2}, [](SimpleEnemyController& c) {
    c.Health = 80;
    c.TargetHeight = 1.2f;
    c.TargetMultiplier = {{S::Wait, 0.25f}, {S::Idle, 2}, {S::Wait, 9}};
  });
  EXPECT_FLOAT_EQ(e->GetMultiplierPriority(), 0.25f) << "the first entry for the state";
  // The player is now 22 m away, inside the activate distance but outside the wake-up box, so the
  // enemy turns Idle and its entry of 2 applies.
  run.player = {0, 0, -20};
  RunFor(0.1f);
  EXPECT_FLOAT_EQ(e->GetMultiplierPriority(), 2);
  // A custom priority wins over the table, whatever the state.
  e->SetCustomDistancePriority(7);
  EXPECT_FLOAT_EQ(e->GetMultiplierPriority(), 7);
  EXPECT_FLOAT_EQ(e->GetDangerScore(), 80);
  EXPECT_EQ(e->GetFirePoint(), glm::vec3(1, 1.2f, 2));
}

TEST_F(EnemyTest, OutsideARunEnemiesNeitherRegisterNorHunt) {
  // With no run set, the enemy has no player to look for and stays in Wait.
  game::EnemyRun::Set(nullptr);
  auto* e = Make({0, 0, 0});
  EXPECT_TRUE(run.registered.empty());
  RunFor(0.3f);
  EXPECT_EQ(e->State(), S::Wait);
  // The current run is shared by everything that asks for it, so the fake goes back in place
  // before the fixture is taken down.
  game::EnemyRun::Set(&run);
}

TEST_F(EnemyTest, AWeaponShotTakesLimbsByTheWeaponsChances) {
  run.player = {0, 0, -40};
  auto* e = Make({0, 0, 0}, [](SimpleEnemyController& c) {
    c.gameObject().SetName("Figure");
    // The limbs are created in `tune`, while the object is still inactive, so they exist by the
    // time activation lets the limb component look for them.
    for (const char* limb : {"Head", "ArmL", "ArmR"})
      engine::GameObject::Create(limb)->transform().SetParent(&c.transform(), false);
    auto* fx = c.gameObject().AddComponent<AvatarFX>();
    fx->HeadLimb.LimbTransform = "Head";
    fx->BodyLimb.LimbTransform = ".";
    fx->Arms.resize(2);
    fx->Arms[0].LimbTransform = "ArmL";
    fx->Arms[1].LimbTransform = "ArmR";
    fx->HealthSaveArms = 60;
    c.WeaponToMultiplayerDamage = {{EWeaponType::Shotgun, 2}};
  });
  std::vector<EEnemyDefect> destroyed;
  e->OnDestroyed.push_back([&](EEnemyDefect d) { destroyed.push_back(d); });
  WeaponParams shotgun;
  shotgun.WeaponType = EWeaponType::Shotgun;
  // Chances of exactly 1 and 0 leave nothing to luck: a hit that may take a limb takes it off
  // rather than blowing it, and a killing hit always goes for the head.
  shotgun.fxParams.limbFX.offOrHitProbability = 1;
  shotgun.fxParams.limbFX.blowInsteadOffProbability = 0;
  shotgun.fxParams.onDeadNothingEffect = 0;
  shotgun.fxParams.onDeadBlowBody = 0;
  shotgun.fxParams.onDeadBlowHead = 1;
  HitInfo hit;
  hit.WeaponParams = &shotgun;
  // The shotgun doubles damage: 10 takes 20 and leaves 80, 15 takes 30 and leaves 50, under the
  // arms' threshold of 60, and 40 takes 80, more than is left.
  hit.Damage = 10;
  EXPECT_FALSE(e->ApplyWeaponDamage(hit));  // 80 left: above the arms' threshold, a plain hit
  hit.Damage = 15;
  EXPECT_FALSE(e->ApplyWeaponDamage(hit));  // 50 left: an arm comes off
  EXPECT_EQ(e->Avatar()->OffArmsLimb(), 1);
  hit.Damage = 40;
  EXPECT_TRUE(e->ApplyWeaponDamage(hit)) << "dead after the hit, with a hit-effects component";
  EXPECT_TRUE(e->Avatar()->IsHeadDetached());
  // One notice per hit, in order: the plain hit, the arm, then the head with the killing shot.
  EXPECT_EQ(destroyed,
            (std::vector<EEnemyDefect>{EEnemyDefect::RegularHit, EEnemyDefect::Arm, EEnemyDefect::Head}));
}

// --- The appearance view ---

class EnemyViewTest : public EnemyTest {
 protected:
  // Hangs a view under the enemy and activates it only once its animation list is set. It gets no
  // animator, so the tests read the last trigger and send the clips' messages themselves.
  EnemyAppearanceView* AddView(SimpleEnemyController& e, std::vector<ZombieAnim> anims) {
    engine::GameObject* view = engine::GameObject::Create("View");
    view->SetActive(false);
    view->transform().SetParent(&e.transform(), false);
    auto* v = view->AddComponent<EnemyAppearanceView>();
    v->listAnims = std::move(anims);
    view->SetActive(true);
    return v;
  }
};

TEST_F(EnemyViewTest, StatesWithoutAFlinchOrWakeUpAnimationEndAtOnce) {
  run.player = {0, 0, 0};
  auto* e = Make({0, 0, 20});
  AddView(*e, {Anim(S::Move, 3), Anim(S::Attack, 2)});
  world.Frames(1);
  e->WakeUpImmediate();
  // Waits for whatever follows Idle rather than for Move, so a wake-up state that lingered would
  // show up in the check below.
  RunFor(0.2f, [&] { return e->State() != S::Wait && e->State() != S::Idle; });
  EXPECT_EQ(e->State(), S::Move) << "no wake-up animation: moving at once";
  e->ApplyWeaponDamage(Shot(10, EWeaponType::Pistol));
  EXPECT_EQ(e->State(), S::Move) << "no flinch animation: the flinch ends in the same step";
  EXPECT_FALSE(e->IsKicked());
}

TEST_F(EnemyViewTest, AnimationMomentsDriveTheControllerAndTheMoveVariantIsFixedPerLife) {
  run.player = {0, 0, 0};
  auto* e = Make({0, 0, 1.5f}, [](SimpleEnemyController& c) {
    // Variant 3 means index 2, so the speed list needs three entries.
    c.OverridedMoveAnimIndex = 3;
    c.BaseMoveSpeeds = {1, 1, 1};
  });
  auto* v = AddView(*e, {Anim(S::Idle), Anim(S::WakeUp), Anim(S::Move, 3), Anim(S::Attack, 2), Anim(S::Hit)});
  world.Frames(1);
  e->WakeUpImmediate();
  RunFor(0.2f, [&] { return e->State() == S::WakeUp; });
  EXPECT_EQ(v->LastTrigger(), "WakeUp1");
  // Sends the message a clip event would send; the result confirms that a component received it.
  EXPECT_TRUE(v->gameObject().SendMessage("WakeUpEnded"));
  EXPECT_EQ(e->State(), S::Move);
  EXPECT_EQ(v->LastTrigger(), "Move3");
  RunFor(0.1f, [&] { return e->State() == S::Attack; });
  ASSERT_EQ(e->State(), S::Attack);
  // The attack variant is drawn anew, unlike the fixed move, so either trigger is right.
  EXPECT_TRUE(v->LastTrigger() == "Attack1" || v->LastTrigger() == "Attack2");
  v->gameObject().SendMessage("AttackPlayer");
  EXPECT_EQ(run.bites.size(), 1u);
  EXPECT_FALSE(e->IsAttacking());
}

TEST_F(EnemyViewTest, ConsecutiveRestartsAlternateTheMirror) {
  auto* a = Make({0, 0, 0});
  auto* va = AddView(*a, {});
  // The mirror flag is static, shared by all views, and earlier tests may leave it either way. The
  // test therefore compares with the value found here, not with a fixed one.
  const bool before = EnemyAppearanceView::Mirror;
  va->Restart(0, 1, 1);
  EXPECT_NE(EnemyAppearanceView::Mirror, before);
  va->Restart(0, 1, 1);
  EXPECT_EQ(EnemyAppearanceView::Mirror, before);
}

// --- Limbs ---

TEST(AvatarFXTest, ArmsComeOffOneByOneAndThresholdLimbsOnce) {
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
  engine::GameObject* root = engine::GameObject::Create("Zombie");
  root->SetActive(false);
  for (const char* name : {"Head", "Torso", "ArmL", "ArmR", "Jaw"}) {
    engine::GameObject::Create(name)->transform().SetParent(&root->transform(), false);
  }
  auto* fx = root->AddComponent<AvatarFX>();
  fx->HeadLimb.LimbTransform = "Head";
  fx->BodyLimb.LimbTransform = "Torso";
  auto limb = [](const char* path) {
    Limb l;
    l.LimbTransform = path;
    return l;
  };
  fx->Arms = {limb("ArmL"), limb("ArmR")};
  fx->HealthToLimbs = {HealthToLimb{50, limb("Jaw")}};
  root->SetActive(true);
  EXPECT_NE(fx->ArmLimbOff(), nullptr);
  // Which arm goes first is not assumed; the returned limb names the one to look up below.
  Limb* second = fx->ArmLimbOff();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(fx->ArmLimbOff(), nullptr) << "every arm is gone";
  EXPECT_EQ(fx->OffArmsLimb(), 2);
  // A lost limb stays in the hierarchy and is hidden by scaling it to zero.
  EXPECT_EQ(root->transform().Find(second->LimbTransform)->localScale(), glm::vec3(0));
  fx->SetNewHealth(60);
  EXPECT_FALSE(fx->HealthToLimbs[0].Part.IsScaled);
  // The threshold is inclusive: 60 leaves the jaw on, exactly 50 takes it.
  fx->SetNewHealth(50);
  EXPECT_TRUE(fx->HealthToLimbs[0].Part.IsScaled);
  EXPECT_TRUE(fx->SetLimbHeadOff());
  EXPECT_FALSE(fx->SetLimbHeadOff());
  EXPECT_TRUE(fx->IsHeadDetached());
  // Switching the object off and on starts a new life: the arm count, the head flag and the limb
  // scales all return to their initial values.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(fx->OffArmsLimb(), 0);
  EXPECT_FALSE(fx->IsHeadDetached());
  EXPECT_EQ(root->transform().Find("ArmL")->localScale(), glm::vec3(1));
}

}  // namespace
}  // namespace game
