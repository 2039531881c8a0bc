/*
 * Drives two kinds of enemy through their state machines, one that charges once it is hurt and one
 * that leaps at the player, and checks states, positions and bites. Make builds an enemy with
 * fixed numbers and RunFor advances the world until a condition holds or the time is up. A case
 * then moves the player, deals damage or sends an animation's end message to bring about the next
 * state. The player's position and the bites taken live in the shared FakeEnemyRun.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/bus/BusEventManager.h"
#include "core/timing/Rnd.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/enemies/EnemyBerserk.h"
#include "game/enemies/EnemyWithJumpController.h"
#include "game/events/EventFatalityZombie.h"
#include "game/events/EventGiveDamage.h"
#include "game/events/EventObjectDestroyed.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace game {
namespace {

using S = EEnemyState;

using gametest::Anim;

WeaponHit Shot(float damage) {
  WeaponHit hit;
  hit.Damage = damage;
  hit.WeaponType = EWeaponType::Pistol;
  return hit;
}

class BerserkAndJumperTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random choices drawn from Rnd the same on every run.
  void SetUp() override { core::Rnd::Seed(4321); }
  void TearDown() override {
    // The subscriber lists are static and outlive the fixture, so handlers left behind by one case
    // would receive the events of the next.
    core::BusEventManager<EventGiveDamage>::RemoveAllSubscribers();
    core::BusEventManager<EventObjectDestroyed>::RemoveAllSubscribers();
    core::BusEventManager<EventFatalityZombie>::RemoveAllSubscribers();
  }

  // Builds the enemy inactive, so that its numbers and its view are in place before it is first
  // enabled, then runs one frame. tune comes after the defaults and can override them. anims has
  // an effect only together with withView; without a view the enemy has no animations to wait for.
  template <class T>
  T* Make(glm::vec3 position, const std::function<void(T&)>& tune = {}, std::vector<ZombieAnim> anims = {},
          bool withView = false) {
    engine::GameObject* go = engine::GameObject::Create("Special");
    go->SetActive(false);
    go->transform().SetPosition(position);
    auto* e = go->AddComponent<T>();
    e->Health = 100;
    e->AttackDamage = 10;
    e->ActivateDistance = 60;
    e->MoveDistance = 30;
    e->StartAttackingDistance = 1.5f;
    e->HitDistance = 2.5f;
    e->BaseMoveSpeeds = {2.0f};
    e->AllowAggressiveMode = false;
    if (tune) tune(*e);
    if (withView) {
      engine::GameObject* view = engine::GameObject::Create("View");
      view->transform().SetParent(&go->transform(), false);
      view->AddComponent<EnemyAppearanceView>()->listAnims = std::move(anims);
    }
    go->SetActive(true);
    world.Frames(1);
    return e;
  }
  // Time is counted in frames of 1/60 s, rounded up, so 0.5 s is at most 30 frames. The condition
  // is tested before each frame, so one that already holds costs none. Nothing tells the caller
  // whether it was met or the time ran out, which is why the cases check the state afterwards.
  void RunFor(float seconds, const std::function<bool()>& done = {}) {
    const int frames = static_cast<int>(std::ceil(seconds * 60.0f));
    for (int i = 0; i < frames && !(done && done()); ++i) world.Frames(1);
  }
  static float Z(engine::Component* c) { return c->transform().position().z; }
  static float Y(engine::Component* c) { return c->transform().position().y; }

  // Declared before world, so it is constructed first and destroyed last and exists for the
  // world's whole life.
  gametest::FakeEnemyRun run;
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
};

// --- Berserk ---

void Charger(EnemyBerserk& b) { b.MoveSpecialSpeeds = {7.0f}; }

TEST_F(BerserkAndJumperTest, BerserkWalksUntilHurtThenStopsAndCharges) {
  // With and without a stop animation: with one it stands until the animation ends; without one it
  // charges at once, so it never stands frozen.
  for (const bool stopAnimation : {true, false}) {
    SCOPED_TRACE(stopAnimation ? "stop animation" : "no stop animation");
    // 50 m is inside the activate distance of 60 but too far to be reached in the few seconds of a
    // round, so no attack cuts into the walk or the charge.
    run.player = {0, 0, -50};
    std::vector<ZombieAnim> anims = {Anim(S::Move), Anim(S::Attack)};
    if (stopAnimation) anims.push_back(Anim(S::MoveEnded));
    auto* b = Make<EnemyBerserk>({0, 0, 0}, Charger, anims, true);
    b->WakeUpImmediate();
    RunFor(0.2f, [&] { return b->State() == S::Move; });
    ASSERT_EQ(b->State(), S::Move) << "no wake-up animation: moving at once";
    EXPECT_FLOAT_EQ(b->SpecialMoveSpeed(), 7.0f);

    // Never hurt: it walks at its normal speed.
    float z0 = Z(b);
    RunFor(1.0f);
    EXPECT_EQ(b->State(), S::Move);
    // The player is at negative z, so z0 - Z(b) is the distance walked, and over one second that
    // equals the speed.
    EXPECT_NEAR(z0 - Z(b), b->MoveSpeed(), 0.1f);

    // The first damage does not make it flinch; the next step it stops.
    b->ApplyWeaponDamage(Shot(10));
    EXPECT_EQ(b->State(), S::Move) << "a hit never interrupts the walk";
    RunFor(0.1f, [&] { return b->State() != S::Move; });
    if (stopAnimation) {
      EXPECT_EQ(b->State(), S::MoveEnded);
      z0 = Z(b);
      RunFor(0.5f);
      EXPECT_EQ(b->State(), S::MoveEnded);
      EXPECT_FLOAT_EQ(Z(b), z0) << "it stands while the stop animation plays";
      // The message is the state's name followed by Ended, hence the doubled word; HitEnded
      // further down is built the same way. It stands for the animation reaching its end.
      b->gameObject().GetComponentInChildren<EnemyAppearanceView>()->gameObject().SendMessage(
          "MoveEndedEnded");
    }
    EXPECT_EQ(b->State(), S::MoveSpecial);

    // The charge runs at the special speed and a hit does not stop it.
    z0 = Z(b);
    RunFor(1.0f);
    EXPECT_NEAR(z0 - Z(b), 7.0f, 0.2f);
    b->ApplyWeaponDamage(Shot(10));
    EXPECT_EQ(b->State(), S::MoveSpecial);
    engine::Destroy(&b->gameObject());
  }
}

TEST_F(BerserkAndJumperTest, BerserkAttacksFromTheChargeAndChargesAgainAfterIt) {
  run.player = {0, 0, 0};
  auto* b = Make<EnemyBerserk>({0, 0, 12}, Charger, {Anim(S::Move), Anim(S::Attack)}, true);
  b->WakeUpImmediate();
  RunFor(0.2f, [&] { return b->State() == S::Move; });
  b->TakeDamage(5, false);
  RunFor(0.1f, [&] { return b->State() == S::MoveSpecial; });
  ASSERT_EQ(b->State(), S::MoveSpecial);
  std::vector<S> entered;
  // The listener is added once the charge is under way, so the first state it records is the
  // attack.
  b->OnEnterState.push_back([&](S s) { entered.push_back(s); });
  // From at most 12 m down to the attack distance of 1.5 m at 7 m/s takes about 1.5 s, half the
  // time allowed.
  RunFor(3.0f, [&] { return b->State() == S::Attack; });
  ASSERT_EQ(b->State(), S::Attack);
  EXPECT_TRUE(b->TryDamageToPlayer());
  EXPECT_EQ(run.bites.size(), 1u);
  // Back to Move after the attack, then (being hurt) the stop and the charge again.
  RunFor(0.5f, [&] { return b->State() == S::MoveSpecial; });
  EXPECT_EQ(b->State(), S::MoveSpecial);
  // MoveEnded is entered even though this enemy has no stop animation; it is then left for the
  // charge without waiting.
  EXPECT_EQ(entered, (std::vector<S>{S::Attack, S::Move, S::MoveEnded, S::MoveSpecial}));
}

TEST_F(BerserkAndJumperTest, BerserkFlinchesOnlyWhileWaitingAndLeavesTheFlinchCharging) {
  struct Case {
    bool hitAnimation;
    bool killInHit;
  } cases[] = {{true, false}, {true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hitAnimation ? "hit animation" : "no hit animation") +
                 (c.killInHit ? ", killed" : ""));
    run.player = {0, 0, -200};  // beyond the activate distance: it stays waiting
    std::vector<ZombieAnim> anims = {Anim(S::Move)};
    if (c.hitAnimation) anims.push_back(Anim(S::Hit));
    auto* b = Make<EnemyBerserk>({0, 0, 0}, Charger, anims, true);
    ASSERT_EQ(b->State(), S::Wait);
    // No frame runs between the shot and the next check, so without a hit animation the whole way
    // from Wait to the charge happens inside this call.
    b->ApplyWeaponDamage(Shot(10));
    if (!c.hitAnimation) {
      EXPECT_EQ(b->State(), S::MoveSpecial) << "leaves Hit as if the stop animation had ended";
      engine::Destroy(&b->gameObject());
      continue;
    }
    EXPECT_EQ(b->State(), S::Hit);
    RunFor(1.0f);
    EXPECT_EQ(b->State(), S::Hit) << "only the end of the animation or death ends it";
    if (c.killInHit) {
      b->TakeDamage(500, false);
      EXPECT_EQ(b->State(), S::Dead);
    } else {
      b->gameObject().GetComponentInChildren<EnemyAppearanceView>()->gameObject().SendMessage("HitEnded");
      EXPECT_EQ(b->State(), S::MoveSpecial);
    }
    engine::Destroy(&b->gameObject());
  }
  // While walking a hit never makes it flinch.
  run.player = {0, 0, -40};
  auto* walking = Make<EnemyBerserk>({0, 0, 0}, Charger, {Anim(S::Move), Anim(S::Hit)}, true);
  walking->WakeUpImmediate();
  RunFor(0.2f, [&] { return walking->State() == S::Move; });
  walking->ApplyWeaponDamage(Shot(10));
  EXPECT_NE(walking->State(), S::Hit);
  EXPECT_FALSE(walking->IsKicked());
}

// --- Jumper ---

void Leaper(EnemyWithJumpController& j) {
  j.UseMoveState = false;
  j.MoveDistance = 3;
  j.JumpDistance = 10;
  j.JumpSpeed = 6;
  j.JumpHeight = 3;
  j.FallingAfterJumpTime = 0.5f;
  // Climbs from 0 to 1 in the same 0.5 s after which the fall begins, so a jump comes close to its
  // full height of 3 m before it turns.
  j.TimeMoveToHeight = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
  j.TimeMoveToSpeed = engine::AnimationCurve::Constant(0, 2, 1);
}

TEST_F(BerserkAndJumperTest, JumperLeapsRisesFallsAndLandsOnce) {
  run.player = {0, 0, 0};
  // 14 m is beyond the jump distance of 10. Moving the player to z = 8 later makes it 6 m, inside
  // the jump distance and still outside the move distance of 3.
  auto* j = Make<EnemyWithJumpController>({0, 0, 14}, Leaper);
  RunFor(0.5f);
  EXPECT_EQ(j->State(), S::Idle) << "beyond the jump distance it waits";
  run.player = {0, 0, 8};  // 6 m away, about where it comes down
  RunFor(0.1f, [&] { return j->State() == S::Jump; });
  ASSERT_EQ(j->State(), S::Jump);
  // A negative value means that the fall has not begun; from its start on, the value is zero or
  // more.
  EXPECT_LT(j->StartFallingTime(), 0);
  // Rising along the height curve, never falling before FallingAfterJumpTime.
  float top = 0;
  // The condition serves to sample the height before each frame. It returns false so that the full
  // 0.45 s run, ending just before the fall may start at 0.5 s.
  RunFor(0.45f, [&] {
    top = std::max(top, Y(j));
    return false;
  });
  // 0.45 s of the 0.5 s climb is nine tenths of 3 m, or 2.7 m, so 2.4 leaves a few frames of
  // slack.
  EXPECT_GT(top, 2.4f);
  EXPECT_LT(j->StartFallingTime(), 0);
  // Then falls with growing speed down to the ground and stays there.
  RunFor(2.0f, [&] { return j->State() != S::Jump; });
  EXPECT_EQ(j->State(), S::Idle) << "a jumper that does not walk lands into Idle";
  EXPECT_LE(Y(j), 0.05f) << "on the ground";
  EXPECT_GE(j->StartFallingTime(), 0);
  // The player stood where it landed: one hit only.
  EXPECT_TRUE(j->JumpDone());
  EXPECT_EQ(run.bites.size(), 1u);
  // Three more seconds near the player show that the landing neither bites a second time nor leads
  // to another jump.
  RunFor(3.0f);
  EXPECT_EQ(run.bites.size(), 1u);
  EXPECT_NE(j->State(), S::Jump);
}

TEST_F(BerserkAndJumperTest, JumperThatHitWalksOffAndNeverJumpsAgain) {
  run.player = {0, 0, 8};
  auto* j = Make<EnemyWithJumpController>({0, 0, 14}, [](EnemyWithJumpController& c) {
    Leaper(c);
    c.UseMoveState = true;
  });
  RunFor(3.0f, [&] { return j->JumpDone() && j->State() == S::Move; });
  ASSERT_TRUE(j->JumpDone());
  ASSERT_EQ(j->State(), S::Move);
  const glm::vec3 landed = j->transform().position();
  run.player = {1, 0, landed.z - 6};  // to its right, within the jump distance
  RunFor(2.0f);
  EXPECT_EQ(j->State(), S::Move) << "it never jumps again in this life";
  const glm::vec3 now = j->transform().position();
  // The player stands at x = 1, so moving away from it means towards smaller x.
  EXPECT_LT(now.x, landed.x - 1) << "away from the player, sideways";
  EXPECT_LT(now.z, landed.z - 0.3f) << "and back against the running direction";
  EXPECT_EQ(run.bites.size(), 1u);
}

TEST_F(BerserkAndJumperTest, JumperThatMissedJumpsAgainWithAFreshFall) {
  run.player = {0, 0, 5};
  auto* j = Make<EnemyWithJumpController>({0, 0, 14}, [](EnemyWithJumpController& c) {
    Leaper(c);
    c.UseMoveState = true;
    c.MoveDistance = 0;
    c.StartAttackingDistance = 0;
  });
  run.alive = true;
  // The player steps aside during the first jump: a miss.
  RunFor(0.2f, [&] { return j->State() == S::Jump; });
  ASSERT_EQ(j->State(), S::Jump);
  // 30 m to the side is far beyond the jump distance of 10, so the jumper misses and does not leap
  // again as soon as it lands. The case picks the moment of the second jump by bringing the player
  // back to 8 m.
  run.player = {30, 0, 5};
  RunFor(2.0f, [&] { return j->State() == S::Move; });
  ASSERT_EQ(j->State(), S::Move);
  EXPECT_FALSE(j->JumpDone());
  EXPECT_GE(j->StartFallingTime(), 0);
  const double firstJump = j->StartJumpTime();
  run.player = {0, 0, Z(j) - 8};
  RunFor(0.2f, [&] { return j->State() == S::Jump; });
  ASSERT_EQ(j->State(), S::Jump);
  EXPECT_GT(j->StartJumpTime(), firstJump);
  EXPECT_LT(j->StartFallingTime(), 0) << "the fall start of the last jump is cleared";
  RunFor(0.4f);
  // 0.4 s of climb gives about 2.4 m. A fall start kept from the first jump would end the climb
  // early and leave it lower.
  EXPECT_GT(Y(j), 1.5f) << "the new jump rises for its full time";
}

TEST_F(BerserkAndJumperTest, JumperStartsOneAttackWaitAtATime) {
  run.player = {0, 0, 0};
  auto* j = Make<EnemyWithJumpController>({0, 0, 1}, [](EnemyWithJumpController& c) {
    Leaper(c);
    c.UseMoveState = true;
    // With a jump distance of 0 it does not leap, and at 1 m the player is within the attack
    // distance of 1.5, so this case is about the attack wait alone.
    c.JumpDistance = 0;
    c.MoveDistance = 30;
  });
  RunFor(0.2f, [&] { return j->State() == S::Move; });
  ASSERT_EQ(j->State(), S::Move);
  // There is no view to signal the hit moment, so the first wait stays open for all of these two
  // seconds.
  RunFor(2.0f);
  EXPECT_EQ(j->AttackWaits(), 1) << "no pile-up while the first wait runs";
  EXPECT_TRUE(j->IsAttacking());
  EXPECT_NE(j->State(), S::Attack) << "the jumper's attack has no Attack state";
  // The hit moment ends the wait (0.1 s + 0.1 s); the next check may start another.
  j->TryDamageToPlayer();
  RunFor(0.5f);
  EXPECT_EQ(j->AttackWaits(), 2);
}

TEST_F(BerserkAndJumperTest, JumperKilledInTheAirDropsAndStaysDown) {
  run.player = {0, 0, 5};
  auto* j = Make<EnemyWithJumpController>({0, 0, 14}, Leaper,
                                          {Anim(S::Idle), Anim(S::Jump), Anim(S::Dead, 2)}, true);
  auto* view = j->gameObject().GetComponentInChildren<EnemyAppearanceView>();
  // On the straight height curve 2.5 m is reached after about 0.42 s, shortly before the fall
  // would start by itself at 0.5 s, so the kill comes while it is still rising.
  RunFor(0.45f, [&] { return Y(j) > 2.5f; });
  ASSERT_GT(Y(j), 2.5f);
  j->TakeDamage(500, false);
  ASSERT_EQ(j->State(), S::Dead);
  EXPECT_EQ(view->LastTrigger(), "Dead2") << "killed in a jump: the second death variant";
  float last = Y(j), lastStep = 0;
  bool growing = true;
  for (int i = 0; i < 30 && Y(j) > 0.05f; ++i) {
    world.Frames(1);
    const float step = last - Y(j);
    if (step == 0) continue;  // a frame without a physics step
    // Each step down must be at least as long as the one before; the small allowance absorbs
    // rounding.
    if (step + 1e-5f < lastStep) growing = false;
    lastStep = step;
    last = Y(j);
  }
  EXPECT_TRUE(growing) << "falls with growing speed";
  RunFor(2.0f);
  EXPECT_LE(Y(j), 0.05f);
  EXPECT_GE(Y(j), 0.0f);
  EXPECT_EQ(j->State(), S::Dead);

  // Killed while still idle on the ground: the first variant.
  run.player = {0, 0, -40};
  // About 40 m from the player, well beyond the jump distance, so it is still idle on the ground
  // when it is killed.
  auto* idle = Make<EnemyWithJumpController>({5, 0, 0}, Leaper, {Anim(S::Idle), Anim(S::Dead, 2)}, true);
  RunFor(0.1f);
  ASSERT_EQ(idle->State(), S::Idle);
  idle->TakeDamage(500, false);
  EXPECT_EQ(idle->gameObject().GetComponentInChildren<EnemyAppearanceView>()->LastTrigger(), "Dead1");
}

}  // namespace
}  // namespace game
