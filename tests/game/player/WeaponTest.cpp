/*
 * Fires weapons built in code at dummy targets and checks the hits, ammo fields, bus events and
 * states they leave behind. The fixture owns a fresh headless world for each test and collects the
 * multi-kill and empty-weapon events. Time is stepped in frames, sixty to the second, so reloads,
 * wind-ups and swings are checked shortly before and after the moment something should happen.
 * Hooks such as Weapon::AttackAgain and Weapon::FindRunScreen are static and outlive a test, so
 * they are cleared after use. The template test stands outside the fixture and loads the weapons
 * from the assets.
 */
#include "game/player/Weapon.h"

#include <gtest/gtest.h>

#include "core/bus/BusEventManager.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Templates.h"
#include "game/books/Books.h"
#include "game/events/EventFewZombieKill.h"
#include "game/events/EventWeaponEmpty.h"
#include "game/player/PlayerComponents.h"
#include "tests/game/player/WeaponTestSupport.h"

namespace game {
namespace {

class WeaponTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<enginetest::HeadlessWorld>([](engine::Scene&) { AddCamera(); });
    // The fixture's own address is the subscription key, so TearDown can remove both handlers with
    // the same pointer. Left subscribed, they would write into a destroyed fixture.
    core::BusEventManager<EventFewZombieKill>::Subscribe(
        this, [this](const EventFewZombieKill& e) { fewKills.push_back(e.Amount()); });
    core::BusEventManager<EventWeaponEmpty>::Subscribe(this, [this](const EventWeaponEmpty&) { ++empties; });
  }
  void TearDown() override {
    core::BusEventManager<EventFewZombieKill>::Unsubscribe(this);
    core::BusEventManager<EventWeaponEmpty>::Unsubscribe(this);
    // A test may have set this to a lambda that captures its locals by reference. It must not
    // survive into the next test.
    Weapon::AttackAgain = nullptr;
    world.reset();
  }
  static WeaponParams Rifle() {
    WeaponParams p;
    p.damage = 10;
    p.Distance = 40;
    p.magazineSize = 6;
    p.MaxAmmoInBag = 40;
    return p;
  }
  // Rounds to the nearest whole frame at 60 per second: 0.12 s is 7.2 and runs 7 frames, 0.45 s
  // runs 27. Keep waits a few frames clear of the moment being tested.
  void Seconds(float s) { world->Frames(static_cast<int>(s * 60 + 0.5f)); }
  std::unique_ptr<enginetest::HeadlessWorld> world;
  std::vector<int> fewKills;
  int empties = 0;
  FixedAim aim;
};

TEST_F(WeaponTest, DamageByAimUpgradesAndTheRandomFactor) {
  struct Case {
    float critical, k, upgradePercent, expectedBase;
  };
  // The bonus does not grow in a straight line with the aim value: with factor 3, k = 0 gives 10
  // and k = 1 gives 30, but k = 0.5 gives 15 and not 20. The last case has factor 1, so just the
  // 21 percent upgrade acts: 10 * 1.21 = 12.1.
  for (Case c : {Case{1, 1, 0, 10}, Case{3, 0, 0, 10}, Case{3, 0.5f, 0, 15}, Case{3, 1, 0, 30},
                 Case{1, 0, 21, 12.1f}}) {
    WeaponParams p = Rifle();
    p.criticalDamageFactor = c.critical;
    auto* w = MakeWeapon(p);
    w->weaponParams.LoadUpgrades(
        {{EWeaponUpgrade::UpgradeDamagePercent, static_cast<int>(c.upgradePercent), 0}});
    auto* t = AddTarget(0, 10);
    aim.k = c.k;
    engine::Random::InitState(5);
    // This is a copy, so drawing from it leaves the shared generator where it was. The shot must
    // then make the same first draw, which predicts its random factor exactly. An extra draw
    // inside the weapon before the damage factor would break the match.
    engine::RandomGenerator mirror = engine::Random::Shared();
    const float expected = c.expectedBase * mirror.Range(0.8f, 1.25f);
    EXPECT_TRUE(w->FireProjectile(t, &aim));
    ASSERT_EQ(t->hits.size(), 1u);
    EXPECT_NEAR(t->hits[0].Damage, expected, 1e-3) << c.critical << " " << c.k;
    // The hit points at the weapon's own parameters, not at a copy, so it must not be read after
    // the weapon is gone.
    EXPECT_EQ(t->hits[0].WeaponParams, &w->weaponParams);
    engine::Destroy(&t->gameObject());
    engine::Destroy(&w->gameObject());
    // Runs a frame after the destruction, before the next case places its target on the same spot.
    world->Frames(1);
  }
}

TEST_F(WeaponTest, RaysPierceNearestFirstAndStopAtWalls) {
  WeaponParams p = Rifle();
  p.penetrateZombiesCount = 2;
  p.penetrateDamageFactor = 0.5f;
  auto* w = MakeWeapon(p);
  // The targets are created out of distance order, so a weapon that took them in creation order
  // would hit Far first and fail.
  auto* far = AddTarget(0, 15, "Far");
  auto* near = AddTarget(0, 5, "Near");
  auto* mid = AddTarget(0, 10, "Mid");
  w->FireProjectile(near, &aim);
  ASSERT_EQ(near->hits.size(), 1u);
  ASSERT_EQ(mid->hits.size(), 1u);
  EXPECT_TRUE(far->hits.empty()) << "two objects at most";
  // Each pierced object passes on half the damage: a first hit of 10 leaves 5 for the second.
  // Comparing the two hits cancels the random factor, provided both share one draw.
  EXPECT_NEAR(mid->hits[0].Damage, near->hits[0].Damage * 0.5f, 1e-4);
  EXPECT_LT(near->hits[0].Distance, mid->hits[0].Distance);
  // A wall in front: nothing behind it is damaged.
  AddWall(3);
  int effects = 0;
  // The hook receives hits on static geometry. It captures a local by reference, so it is reset
  // right after the shot.
  Weapon::StaticHitEffect = [&](const engine::RaycastHit&) { ++effects; };
  EXPECT_FALSE(w->FireProjectile(near, &aim));
  Weapon::StaticHitEffect = nullptr;
  // Still the one hit from the earlier shot, so the wall stopped the ray before the target at 5 m.
  EXPECT_EQ(near->hits.size(), 1u);
  EXPECT_EQ(effects, 1);
  // Out of range: no hit.
  aim.range = 4;
  world->Frames(1);
  EXPECT_FALSE(w->FireProjectile(near, &aim));
}

TEST_F(WeaponTest, AFanHittingOneObjectDealsOneSummedHitAndMultiKillsAreCounted) {
  WeaponParams p = Rifle();
  p.ShootProjectiles = 5;
  p.spreadAngle = 0;
  auto* w = MakeWeapon(p);
  auto* t = AddTarget(0, 8);
  // Five rays of 10 at the top factor of 1.25 make 62.5, so 1000 health survives and no kill can
  // blur the hit count.
  t->health = 1000;
  w->FireProjectile(t, &aim);
  ASSERT_EQ(t->hits.size(), 1u);
  // The lowest possible sum is 5 * 10 * 0.8 = 40, with a small margin for float rounding. One ray
  // alone could reach at most 12.5, so this proves that the damage is summed.
  EXPECT_GT(t->hits[0].Damage, 5 * 10 * 0.8f - 1e-3);
  EXPECT_TRUE(fewKills.empty());
  // A wide fan kills two: one multi-kill event with 2; a single kill publishes nothing.
  p.spreadAngle = 40;
  p.ShootProjectiles = 9;
  auto* fan = MakeWeapon(p, "Fan");
  // The two targets stand about 14 degrees either side of the axis, 1.5 m across at 6 m ahead. One
  // health each means that a single ray kills, since the weakest does 8.
  auto* a = AddTarget(-1.5f, 6, "A");
  auto* b = AddTarget(1.5f, 6, "B");
  a->health = b->health = 1;
  engine::Destroy(&t->gameObject());
  world->Frames(1);
  fan->FireProjectile(nullptr, &aim);
  EXPECT_TRUE(a->IsDead());
  EXPECT_TRUE(b->IsDead());
  EXPECT_EQ(fewKills, std::vector<int>{2});
  auto* c = AddTarget(0, 6, "C");
  c->health = 1;
  world->Frames(1);
  fan->FireProjectile(c, &aim);
  // A and B are still standing there dead, and DummyTarget reports a kill again for a hit on a
  // dead target. The list stays at one entry only if the weapon keeps such hits out of its count.
  EXPECT_EQ(fewKills, std::vector<int>{2});
}

TEST_F(WeaponTest, DoubleConsumptionEmptiesAndReloadsAfterTheShot) {
  WeaponParams p = Rifle();
  p.ConsumeBulletsInShot = 2;
  auto* w = MakeWeapon(p);
  w->Init();
  w->curAmmo = 1;
  auto* t = AddTarget(0, 10);
  t->health = 1000;
  engine::Random::InitState(8);
  engine::RandomGenerator mirror = engine::Random::Shared();
  // The trailing factor of 2 is the double consumption. The shot keeps its full doubled damage
  // although one round is left, and the magazine stops at 0 instead of going to -1.
  const float expected = 10 * mirror.Range(0.8f, 1.25f) * 2;
  EXPECT_TRUE(w->Attack(t, &aim));
  EXPECT_NEAR(t->Damage(), expected, 1e-3);
  EXPECT_EQ(w->curAmmo, 0);
  EXPECT_EQ(empties, 1);
  // The empty weapon refuses the shot, but the reload has not begun either: it waits until the
  // fire phase of 0.1 s is over.
  EXPECT_FALSE(w->Attack(t, &aim));
  EXPECT_FALSE(w->reloading);
  Seconds(0.15f);  // Fire.Duration later
  EXPECT_TRUE(w->reloading);
  // Long enough for the 1.0 s reload and the 0.3 s post phase that MakeWeapon sets.
  Seconds(1.5f);
  EXPECT_EQ(w->curAmmo, 6);
  // Init leaves 20 rounds in the bag with these parameters, and a full magazine of 6 is taken out
  // of them.
  EXPECT_EQ(w->_bagAmmo, 20 - 6);
  // With an empty reserve the reload is refused and the magazine stays empty.
  w->curAmmo = 1;
  w->_bagAmmo = 0;
  Seconds(0.2f);
  EXPECT_TRUE(w->Attack(t, &aim));
  Seconds(0.5f);
  EXPECT_FALSE(w->reloading);
  EXPECT_EQ(w->curAmmo, 0);
  EXPECT_TRUE(w->IsFullyEmpty());
}

TEST_F(WeaponTest, ReloadKindsMoveTheirRounds) {
  struct Case {
    EReloadType kind;
    int authored;        // reload animations in the list
    float expectSecond;  // seconds the whole reload takes (0.3 post)
  };
  for (Case c : {Case{EReloadType::OneSimple, 1, 1.3f}, Case{EReloadType::RepeatSimple, 1, 4 * 1.0f + 0.3f},
                 Case{EReloadType::Individual, 2, 2.0f + 0.3f}}) {
    auto* w = MakeWeapon(Rifle());
    w->ReloadType = c.kind;
    w->ListReloadAnims.clear();
    // Entry i lasts 1 + i seconds, so the two entries for Individual last 1 s and 2 s. With four
    // rounds missing the last one is used, which gives the expected 2.0 + 0.3.
    for (int i = 0; i < c.authored; ++i) w->ListReloadAnims.push_back({{}, 1.0f + i, {}});
    w->Init();
    w->curAmmo = 2;  // four missing; Individual clamps to its last authored entry
    w->Reload();
    ASSERT_TRUE(w->reloading);
    Seconds(0.6f);
    // Rounds arrive before their animation ends. At 0.6 s OneSimple has filled the magazine,
    // RepeatSimple has added its first round (2 + 1 = 3), and the 2 s Individual animation has
    // moved nothing yet.
    EXPECT_EQ(w->curAmmo,
              c.kind == EReloadType::RepeatSimple ? 3 : (c.kind == EReloadType::OneSimple ? 6 : 2));
    // Together with the 0.6 s already run, this ends 0.1 s after the expected finish.
    Seconds(c.expectSecond - 0.5f);
    EXPECT_FALSE(w->reloading) << static_cast<int>(c.kind);
    EXPECT_EQ(w->curAmmo, 6);
    EXPECT_EQ(w->_bagAmmo, 20 - 4);
    engine::Destroy(&w->gameObject());
    world->Frames(1);
  }
}

TEST_F(WeaponTest, FireBreaksARoundByRoundReloadAndShootsAtOnce) {
  auto* w = MakeWeapon(Rifle());
  w->ReloadType = EReloadType::RepeatSimple;
  w->Init();
  w->curAmmo = 0;
  int attacks = 0;
  Weapon::AttackAgain = [&] { ++attacks; };
  w->Reload();
  Seconds(0.6f);  // first round in
  EXPECT_EQ(w->curAmmo, 1);
  // The call does not fire. It only marks the reload for breaking, and the shot is asked for later
  // through AttackAgain.
  EXPECT_FALSE(w->Attack(nullptr, &aim));
  EXPECT_TRUE(w->breakReloading);
  Seconds(0.45f);  // the current round completes, then the post phase at a third
  EXPECT_EQ(w->curAmmo, 1);
  // The post phase of 0.3 s is cut to 0.1 s, so the reload ends near 1.1 s and this wait reaches
  // about 1.17 s. Unbroken, six rounds would take 6.3 s.
  Seconds(0.12f);
  EXPECT_FALSE(w->reloading);
  EXPECT_EQ(attacks, 1);
  EXPECT_FALSE(w->breakReloading);
  // One round in the magazine and 19 in the bag: breaking off neither loses nor doubles a round.
  EXPECT_EQ(w->curAmmo + w->_bagAmmo, 20);
}

TEST_F(WeaponTest, AClipEventDuringTheSequenceIsIgnoredAndAmmoBoxesClamp) {
  auto* w = MakeWeapon(Rifle());
  auto* model = engine::GameObject::Create("Model");
  model->transform().SetParent(&w->transform());
  auto* support = model->AddComponent<OnReloadSupport>();
  w->Init();
  w->curAmmo = 0;
  w->Reload();
  Seconds(0.2f);
  engine::LogCapture log;
  EXPECT_TRUE(support->ReceiveMessage("OnReloaded", ""));
  // The message is accepted but only logged. If it also moved rounds, the bag would not end at 14
  // below.
  EXPECT_TRUE(log.Contains("REload"));
  EXPECT_TRUE(w->reloading) << "the sequence finishes the reload";
  Seconds(1.5f);
  EXPECT_EQ(w->curAmmo, 6);
  EXPECT_EQ(w->_bagAmmo, 14);
  // Two short of the limit of 40, so a box holding more than two rounds shows the clamp.
  w->_bagAmmo = 38;
  w->AddAmmoToBag();
  EXPECT_EQ(w->_bagAmmo, 40);
  w->curAmmo = 0;
  w->AddAmmoToBag();
  // Picking up ammo with an empty magazine starts the reload by itself, even when the bag was
  // already full.
  EXPECT_TRUE(w->reloading);
}

TEST_F(WeaponTest, WindUpBeforeFireAndSpinDownAfter) {
  auto* w = MakeWeapon(Rifle());
  w->PreFire.Duration = 0.5f;
  w->PostFire.Duration = 0.5f;
  w->Init();
  int shots = 0;
  // Plays a held trigger by calling Attack once per frame. Attack returns a bool, so the sum
  // counts the frames that really fired.
  auto hold = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      shots += w->Attack(nullptr, &aim);
      world->Frames(1);
    }
  };
  // This is 27 frames, just short of the 30 that the 0.5 s wind-up takes. The next hold brings the
  // total to 45.
  hold(0.45f);
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(w->_weaponState, WeaponState::PreFire);
  hold(0.3f);
  EXPECT_GT(shots, 0);
  EXPECT_EQ(w->_weaponState, WeaponState::Fire);
  // Nothing calls Attack in these frames, and that absence is how the weapon learns of the
  // release.
  world->Frames(2);  // released
  EXPECT_EQ(w->_weaponState, WeaponState::PostFire);
  Seconds(0.6f);
  EXPECT_EQ(w->_weaponState, WeaponState::Idle);
}

TEST_F(WeaponTest, TwoHandsAlternateAndTheBatHitsAfterItsSwing) {
  auto* dual = MakeWeapon<WeaponMacedonic>(Rifle(), "Dual");
  dual->Init();
  std::vector<int> hands;
  auto sub = dual->OnFire.Subscribe([&](int hand) { hands.push_back(hand); });
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(dual->Attack(nullptr, &aim));
    // Seven frames, just over the 0.1 s fire phase, so the next Attack is accepted.
    Seconds(0.12f);
  }
  EXPECT_EQ(hands, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(dual->curAmmo, 3) << "one round per shot";

  WeaponParams bat = Rifle();
  bat.WeaponType = EWeaponType::Melee;
  bat.Distance = 3;
  auto* w = MakeWeapon<WeaponBit>(bat, "Bat");
  w->Fire.Duration = 0.45f;
  w->Init();
  auto* t = AddTarget(0, 2);
  aim.range = 3;
  EXPECT_TRUE(w->Attack(t, &aim));
  // The checks at 0.2 s and 0.4 s bracket the hit inside the 0.45 s swing.
  Seconds(0.2f);
  EXPECT_TRUE(t->hits.empty()) << "the hit lands DamageMarker after the swing";
  Seconds(0.2f);
  EXPECT_EQ(t->hits.size(), 1u);
  // The target is destroyed during the next swing: the swing goes on without it.
  Seconds(0.2f);
  EXPECT_TRUE(w->Attack(t, &aim));
  // The pointer t is dead from here on. The weapon was given that target at Attack and needs it
  // again when the hit falls due, so it has to notice that the target is gone.
  engine::Destroy(&t->gameObject());
  Seconds(0.5f);
  EXPECT_EQ(w->curAmmo, w->Capacity()) << "stamina refills";
}

// Records what the weapon sends to the counter. The values start at -1, so a counter that was
// never written differs from an empty one. It is a component so that destroying its object also
// ends the display.
class FakeAmmoScreen final : public engine::Component, public IAmmoDisplay {
 public:
  int magazine = -1, reserve = -1, disabled = 0;
  void SetAmmo(int m, int r) override {
    magazine = m;
    reserve = r;
  }
  void DisableAmmo() override { ++disabled; }
};

TEST_F(WeaponTest, TheAmmoCounterFollowsTheWeaponInHandAndOnlyALiveRunScreen) {
  auto* screen = engine::GameObject::Create("RunScreen")->AddComponent<FakeAmmoScreen>();
  // The weapon class remembers the screen it found. Forgetting it first makes the next lookup go
  // through the finder set here.
  Weapon::ForgetRunScreen();
  Weapon::FindRunScreen = [screen] { return screen; };
  auto* gun = MakeWeapon(Rifle());
  gun->Init();
  gun->Go();
  EXPECT_EQ(screen->magazine, 6);
  EXPECT_EQ(screen->reserve, 20);
  WeaponParams batParams = Rifle();
  auto* bat = MakeWeapon<WeaponBit>(batParams, "Bat");
  bat->Init();
  bat->gameObject().SetActive(false);
  bat->UpdateGUI();
  EXPECT_EQ(screen->disabled, 0) << "a hidden bat leaves the counter alone";
  bat->gameObject().SetActive(true);
  bat->UpdateGUI();
  EXPECT_EQ(screen->disabled, 1);
  engine::Destroy(&screen->gameObject());
  gun->curAmmo = 2;
  gun->UpdateGUI();  // the screen is gone: not used
  // The finder still returns the old pointer, so this null has to come from the weapon's own check
  // that the screen is alive.
  EXPECT_EQ(Weapon::RunScreen(), nullptr);
  Weapon::FindRunScreen = nullptr;
  Weapon::ForgetRunScreen();
}

TEST(WeaponTemplatesTest, EveryWeaponTemplateBuildsItsClassModelMuzzleAndSources) {
  UseWeaponTemplates();
  enginetest::HeadlessWorld world([](engine::Scene&) {});
  // Relies on the enum running without gaps from 0 to AMrifle. An enumerator added after AMrifle
  // is not covered until this bound moves, and each name must match a template under Weapons/.
  for (int i = 0; i <= static_cast<int>(EWeapon::AMrifle); ++i) {
    const std::string name = engine::meta::EnumName(static_cast<EWeapon>(i));
    // Created inside the loop so that the error count belongs to this one template.
    engine::LogCapture log;
    engine::GameObject* go = engine::Templates::Instantiate("Weapons/" + name);
    ASSERT_TRUE(go) << name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
        << name << ": " << (log.Entries().empty() ? "" : log.Entries()[0].text);
    Weapon* w = go->GetComponent<Weapon>();
    ASSERT_TRUE(w) << name;
    EXPECT_GT(w->Fire.Duration, 0) << name;
    // An empty reload list is accepted only for WeaponBit, which is also excused from having a
    // particle system.
    EXPECT_FALSE(w->ListReloadAnims.empty() && !dynamic_cast<WeaponBit*>(w)) << name;
    if (!dynamic_cast<WeaponBit*>(w)) {
      EXPECT_FALSE(go->GetComponentsInChildren<engine::ParticleSystem>(true).empty()) << name;
    }
    engine::Destroy(go);
  }
  EXPECT_TRUE(
      dynamic_cast<WeaponBit*>(engine::Templates::Instantiate("Weapons/Bat")->GetComponent<Weapon>()));
}

}  // namespace
}  // namespace game
