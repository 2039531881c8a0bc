/*
 * Checks how a target is scored, chosen, kept and aimed at, and how the player's weapons are
 * switched, emptied and refilled. One fixture feeds targeting from a list that the test owns and
 * reads back the target, marker and aiming rig. The other builds a player with spawned weapons and
 * drives the attack component through switches, shots and pickups. Both step a headless world at
 * 60 frames a second, since retargeting, aim and cooldowns run on time. Static hooks link the
 * components to the tests, so they are set before the world is built and cleared afterwards.
 */
#include <gtest/gtest.h>

#include "core/bus/BusEventManager.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Paths.h"
#include "engine/render/RenderComponents.h"
#include "game/books/Books.h"
#include "game/events/EventTakeAmmoBox.h"
#include "game/player/AimToTarget.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerTargeting.h"
#include "game/player/TargetMarker.h"
#include "game/player/WeaponSpawner.h"
#include "tests/game/player/WeaponTestSupport.h"

namespace game {
namespace {

// A player at the origin with targeting over the test's field objects and a marker.
class TargetingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook returns a pointer to the fixture's own list, so objects a test adds or removes
    // later are seen without setting it again.
    PlayerTargeting::FieldObjects = [this] { return &objects; };
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene&) {
      AddCamera();
      auto* player = engine::GameObject::Create("Player");
      gun = MakeWeapon(Rifle(), "Rifle");
      targeting = player->AddComponent<PlayerTargeting>();
      // No template is needed, as the marker is made by hand below and passed in.
      targeting->markerTemplate.clear();
      targeting->SetWeapon(gun);
      // With a full aim time of one second, the marker's fraction and the elapsed seconds are the
      // same number.
      targeting->targetTime = 1.0f;
      auto* markerGo = engine::GameObject::Create("Marker");
      marker = markerGo->AddComponent<TargetMarkerCircle>();
      targeting->SetMarker(marker);
    });
  }
  void TearDown() override {
    // The world goes first, while the list and the hook that its components use still exist. Left
    // to the destructor, the list would be destroyed before the world, because members are
    // destroyed in reverse order of declaration.
    world.reset();
    PlayerTargeting::FieldObjects = nullptr;
  }
  static WeaponParams Rifle() {
    WeaponParams p;
    p.Distance = 40;
    return p;
  }
  // The order of adding is the order in the list, which decides ties.
  DummyTarget* Add(float x, float z) {
    DummyTarget* t = AddTarget(x, z);
    objects.push_back(t);
    return t;
  }
  // Adding a half rounds to the nearest frame, so a product such as 35.999 is not cut down to 35.
  void Seconds(float s) { world->Frames(static_cast<int>(s * 60 + 0.5f)); }
  std::unique_ptr<enginetest::HeadlessWorld> world;
  std::vector<IFieldObject*> objects;
  PlayerTargeting* targeting = nullptr;
  TargetMarkerCircle* marker = nullptr;
  Weapon* gun = nullptr;
};

TEST_F(TargetingTest, ScoresByOffsetAngleDistanceAndResistance) {
  struct Case {
    glm::vec3 delta;
    float expected;  // < 0: -1; otherwise > 0 when positive
  };
  // Two results mean no target: 0 for one that is level, behind, too near or too far, and -1 for
  // one in range but too far to the side. The last case here is about 84 degrees off the forward
  // axis.
  EXPECT_EQ(targeting->GetPointsOnPositionOffset({0, 0, 0}, 40, 1), 0) << "level with the player";
  EXPECT_EQ(targeting->GetPointsOnPositionOffset({0, 0, -3}, 40, 1), 0) << "behind";
  EXPECT_EQ(targeting->GetPointsOnPositionOffset({0, 0, 0.4f}, 40, 1), 0) << "under 0.5 m ahead";
  EXPECT_EQ(targeting->GetPointsOnPositionOffset({0, 0, 41}, 40, 1), 0) << "out of range";
  EXPECT_EQ(targeting->GetPointsOnPositionOffset({10, 0, 1}, 40, 1), -1) << "too wide an angle";
  const float straight = targeting->GetPointsOnPositionOffset({0, 0, 10}, 40, 1);
  EXPECT_GT(straight, targeting->GetPointsOnPositionOffset({3, 0, 10}, 40, 1));
  // The last argument scales the score directly, and a target's own multiplier has the same effect
  // below.
  EXPECT_FLOAT_EQ(targeting->GetPointsOnPositionOffset({0, 0, 10}, 40, 2), 2 * straight);
  auto* t = Add(0, 10);
  t->multiplier = 0.5f;  // resists this weapon: half the score through the resistance curve
  std::string label;
  EXPECT_FLOAT_EQ(targeting->GetPointsOnEnemy(t, 40, &label), straight * 0.5f);
  // Only the first nine characters are compared; what follows them in the label is left open.
  EXPECT_EQ(label.substr(0, 9), "\n0.5\n0.0\n");
}

TEST_F(TargetingTest, BestScoreWinsTiesGoToTheEarlierAndNothingWithoutScores) {
  // These two mirror each other across the forward axis and score the same, so only their order in
  // the list can separate them.
  auto* a = Add(2, 10);
  auto* b = Add(-2, 10);
  EXPECT_EQ(targeting->FindEnemy(40), a);
  auto* c = Add(0, 10);
  EXPECT_EQ(targeting->FindEnemy(40), c);
  EXPECT_GT(targeting->CurrentTargetPt, 0);
  // With everything behind the player, the score must fall back to 0 along with the target, or a
  // stale score would outlive it.
  for (auto* t : {a, b, c}) t->transform().SetPosition({0, 0, -5});
  EXPECT_EQ(targeting->FindEnemy(40), nullptr);
  EXPECT_EQ(targeting->CurrentTargetPt, 0);
}

TEST_F(TargetingTest, TheTargetStaysForTheRetargetPeriodAndVanishedTargetsAreDropped) {
  auto* a = Add(3, 10);
  world->Frames(2);
  ASSERT_EQ(targeting->curTarget(), a);
  EXPECT_EQ(marker->target(), a);
  auto* b = Add(0, 8);  // better from now on
  // The better target is ignored at 0.6 s and taken by 0.9 s, so the retarget period ends between
  // the two.
  Seconds(0.6f);
  EXPECT_EQ(targeting->curTarget(), a);
  Seconds(0.3f);
  EXPECT_EQ(targeting->curTarget(), b);
  // Destroyed between frames: dropped at once (never used), then the next best is found.
  engine::Destroy(&b->gameObject());
  // The destroyed target was added last, so this removes its pointer before targeting walks the
  // list again. Afterwards b is only compared as an address and not followed.
  objects.pop_back();
  world->Frames(1);
  EXPECT_NE(targeting->curTarget(), b);
  world->Frames(1);
  EXPECT_EQ(targeting->curTarget(), a);
  // Death ends the targeting sequence.
  targeting->OnPlayerDie();
  world->Frames(1);
  // An active sequence would look again within this second and find an empty list. The old target
  // staying put shows that no further search ran.
  objects.clear();
  Seconds(1);
  EXPECT_EQ(targeting->curTarget(), a);
}

TEST_F(TargetingTest, TheMarkerFillsPausesAfterShotsAndCapsAt120Percent) {
  auto* a = Add(0, 10);
  world->Frames(2);
  ASSERT_EQ(marker->target(), a);
  Seconds(0.5f);
  EXPECT_NEAR(targeting->GetMarkerTimeK1(), 0.5f, 0.05f);
  // A shot with full loss resets the aim and holds it for 0.4 s after the latest shot.
  targeting->LossTargeting(1);
  EXPECT_EQ(marker->curTimer, 0);
  Seconds(0.3f);
  targeting->LossTargeting(0.1f);
  // Now 0.6 s have passed since the first shot but only 0.3 s since the second. If the first
  // shot's hold could end the pause, the timer would already be running.
  Seconds(0.3f);
  EXPECT_EQ(marker->curTimer, 0) << "one deadline: 0.4 s after the second shot";
  // The hold ends 0.4 s after the second shot, so about 0.2 s of this time goes into the timer.
  Seconds(0.3f);
  EXPECT_GT(marker->curTimer, 0.1f);
  // About 1.7 s of aiming would have built up by now. The timer stops at 1.2 and the fraction at
  // 1, so the extra 0.2 does not show in the fraction.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(targeting->GetMarkerTimeK1(), 1.0f);
  EXPECT_NEAR(marker->curTimer, 1.2f, 1e-4) << "the timer runs on to 1.2 x the full time";
  targeting->ResetTargeting();
  EXPECT_EQ(marker->curTimer, 0);
}

TEST_F(TargetingTest, TheRigTurnsTowardsTheTargetWithinItsLimit) {
  auto* rig = engine::GameObject::Create("Rig")->AddComponent<AimToTarget>();
  rig->playerTargeting = targeting;
  // Equal x and z put the target at 45 degrees.
  Add(5, 5);
  Seconds(1.5f);
  EXPECT_NEAR(rig->curAngle, 45, 0.5f);
  // The list is emptied before the target is destroyed, so no search can meet its dead pointer.
  // With nothing to aim at, the rig turns back to 0.
  objects.clear();
  engine::Destroy(&targeting->curTarget()->GetTransform().gameObject());
  Seconds(2);
  EXPECT_NEAR(rig->curAngle, 0, 0.5f);
}

// Attack with real weapon templates: Thumper first, Revolver second (the defaults).
class AttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates and books are prepared first, because the weapons are spawned while the world is
    // being built.
    UseWeaponTemplates();
    Books::ResetForTests();
    world = std::make_unique<enginetest::HeadlessWorld>([this](engine::Scene&) {
      AddCamera();
      auto* player = engine::GameObject::Create("Player");
      auto* rig = engine::GameObject::Create("Weapons");
      rig->transform().SetParent(&player->transform());
      rig->AddComponent<WeaponSpawner>();
      player->AddComponent<PlayerTargeting>()->markerTemplate.clear();
      attack = player->AddComponent<PlayerAttack>();
    });
    core::BusEventManager<EventTakeAmmoBox>::Subscribe(this, [this](const EventTakeAmmoBox&) { ++boxes; });
  }
  void TearDown() override {
    // The bus outlives the fixture and the handler holds its this pointer, so the subscription
    // must not stay behind.
    core::BusEventManager<EventTakeAmmoBox>::Unsubscribe(this);
    world.reset();
    PlayerAttack::MissionBoxWeapon = nullptr;
    PlayerAttack::OnMinigunSpeed = nullptr;
    Books::ResetForTests();
  }
  void Seconds(float s) { world->Frames(static_cast<int>(s * 60 + 0.5f)); }
  std::unique_ptr<enginetest::HeadlessWorld> world;
  PlayerAttack* attack = nullptr;
  int boxes = 0;
};

TEST_F(AttackTest, SwitchingHidesShowsAndKeepsItsCooldown) {
  Weapon* primary = attack->primaryWeapon();
  Weapon* secondary = attack->secondaryWeapon();
  ASSERT_TRUE(primary && secondary);
  EXPECT_EQ(primary->WeaponType, EWeapon::Thumper);
  EXPECT_EQ(secondary->WeaponType, EWeapon::Revolver);
  EXPECT_TRUE(primary->gameObject().activeSelf());
  EXPECT_FALSE(secondary->gameObject().activeSelf());
  EXPECT_EQ(primary->curAmmo, primary->weaponParams.magazineSize);
  EXPECT_EQ(primary->_bagAmmo, primary->weaponParams.MaxAmmoInBag / 2);
  attack->SwitchWeapon();
  // The current weapon changes at once, while hiding and showing the objects follows within 0.3 s.
  // The cooldown lasts longer than that and is over by 0.55 s.
  EXPECT_EQ(attack->CurrentWeapon(), secondary);
  EXPECT_EQ(attack->OtherWeapon(), primary);
  EXPECT_FALSE(attack->SwitchToWeapon(primary, false)) << "during the cooldown";
  Seconds(0.3f);
  EXPECT_FALSE(primary->gameObject().activeSelf());
  EXPECT_TRUE(secondary->gameObject().activeSelf());
  // Targeting takes its full aim time from the weapon now in hand.
  EXPECT_FLOAT_EQ(attack->targeting()->targetTime, secondary->weaponParams.timeToCritical);
  EXPECT_TRUE(attack->_swithCooldown);
  Seconds(0.25f);
  EXPECT_FALSE(attack->_swithCooldown);
  EXPECT_FALSE(attack->SwitchToWeapon(secondary, false)) << "already in hand";
  attack->SwitchWeapon();
  EXPECT_EQ(attack->CurrentWeapon(), primary);
}

TEST_F(AttackTest, TheShotThatEmptiesAWeaponSwitchesToTheOther) {
  Weapon* primary = attack->primaryWeapon();
  primary->curAmmo = 1;
  primary->_bagAmmo = 0;
  world->Frames(1);
  attack->Attack();
  EXPECT_TRUE(primary->IsFullyEmpty());
  Seconds(0.25f);
  EXPECT_EQ(attack->CurrentWeapon(), attack->secondaryWeapon());
  // Waits out the cooldown of the automatic switch, as the manual switch back would otherwise be
  // refused.
  Seconds(0.6f);
  attack->SwitchWeapon();
  Seconds(0.6f);
  ASSERT_EQ(attack->CurrentWeapon(), primary);
  // The switch belongs to the shot that uses the last round, not to the state of being empty, so
  // the player can keep an empty weapon in hand.
  attack->Attack();  // holding fire on an already empty weapon does not switch
  Seconds(0.5f);
  EXPECT_EQ(attack->CurrentWeapon(), primary);
}

TEST_F(AttackTest, BoxesWithoutAMissionBoxWeaponDoNothing) {
  bool minigunSpeed = false;
  PlayerAttack::OnMinigunSpeed = [&] { minigunSpeed = true; };
  attack->OnPickUp("BoxMinigun(Clone)");
  EXPECT_EQ(attack->specialWeapon(), nullptr);
  EXPECT_FALSE(minigunSpeed);
  const int bag = attack->primaryWeapon()->_bagAmmo;
  attack->OnPickUp("Ammo_3");
  EXPECT_EQ(boxes, 1);
  EXPECT_GT(attack->primaryWeapon()->_bagAmmo, bag);
  // A name that is neither a weapon box nor ammo leaves the count at 1.
  attack->OnPickUp("Barrel");
  EXPECT_EQ(boxes, 1);
}

// Does not use the fixture, because that one builds its world in SetUp and the mission's box
// weapon must be set before then.
TEST(AttackBoxTest, TheMissionBoxWeaponStaysInHandAndTakesTheAmmo) {
  UseWeaponTemplates();
  Books::ResetForTests();
  PlayerAttack::MissionBoxWeapon = [] { return std::optional<EWeapon>(EWeapon::Minigun); };
  bool minigunSpeed = false;
  PlayerAttack::OnMinigunSpeed = [&] { minigunSpeed = true; };
  PlayerAttack* attack = nullptr;
  enginetest::HeadlessWorld world([&](engine::Scene&) {
    auto* player = engine::GameObject::Create("Player");
    auto* rig = engine::GameObject::Create("Weapons");
    rig->transform().SetParent(&player->transform());
    rig->AddComponent<WeaponSpawner>();
    attack = player->AddComponent<PlayerAttack>();
  });
  ASSERT_TRUE(attack->weaponInBox());
  EXPECT_FALSE(attack->weaponInBox()->gameObject().activeSelf());
  attack->OnPickUp("BoxMinigun");
  EXPECT_TRUE(minigunSpeed);
  world.Frames(20);
  EXPECT_EQ(attack->CurrentWeapon(), attack->specialWeapon());
  EXPECT_TRUE(attack->specialWeapon()->gameObject().activeSelf());
  // Together with the 20 frames above this makes a full second, past the cooldown. The switch
  // below is therefore refused because of the box weapon and not because it came too early.
  world.Frames(40);
  attack->SwitchWeapon();
  world.Frames(40);
  EXPECT_EQ(attack->CurrentWeapon(), attack->specialWeapon());
  const int primaryBag = attack->primaryWeapon()->_bagAmmo;
  // Starting from an empty bag makes the amount from one box readable directly.
  attack->specialWeapon()->_bagAmmo = 0;
  attack->OnPickUp("Ammo");
  EXPECT_EQ(attack->primaryWeapon()->_bagAmmo, primaryBag);
  EXPECT_EQ(attack->specialWeapon()->_bagAmmo, attack->specialWeapon()->weaponParams.AddAmmoFromBox);
  // Both hooks are static and one refers to a local variable, so they are cleared before the test
  // returns.
  PlayerAttack::MissionBoxWeapon = nullptr;
  PlayerAttack::OnMinigunSpeed = nullptr;
  Books::ResetForTests();
}

}  // namespace
}  // namespace game
