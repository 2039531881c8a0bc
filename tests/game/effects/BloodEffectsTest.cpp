/*
 * Exercises how enemies lose limbs and how blood and impact effects are spawned, pooled and
 * limited by distance. Many cases build a small enemy with AddAvatar, take parts off through
 * AvatarFX or BloodController, then read bone scales and count active effect objects. A limb that
 * is off has a bone of zero scale, and switching the object off and on brings it back. The blood
 * controller, effect pool and settings are reached through static members, so the fixture resets
 * the run's statics on both sides of a case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "core/pool/ObjectPool.h"
#include "engine/base/Paths.h"
#include "engine/base/Random.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "game/data/Prefs.h"
#include "game/data/SettingsPrefs_v1.h"
#include "game/effects/BloodController.h"
#include "game/effects/BoneScaler.h"
#include "game/effects/ControlledPS.h"
#include "game/enemies/AvatarFX.h"
#include "tests/game/run/RunTestSupport.h"

using namespace game;

namespace {

class BloodEffectsTest : public ::testing::Test {
 protected:
  // Resetting before as well as after means a case does not depend on what ran earlier in the same
  // process.
  void SetUp() override { gametest::ResetRunStatics(); }
  void TearDown() override { gametest::ResetRunStatics(); }
};

// An enemy-like object with a head, a torso, `arms` arms and a leg that falls at 50 health.
AvatarFX* AddAvatar(engine::Scene& s, glm::vec3 pos, int arms = 2) {
  auto* go = engine::GameObject::Create("Zombie", &s);
  go->transform().SetPosition(pos);
  // The object stays inactive while bones and limb lists are filled in, so the component is first
  // enabled on complete data. Limbs refer to bones by name, so each LimbTransform needs a child of
  // that name.
  go->SetActive(false);
  auto bone = [&](const std::string& name) {
    auto* b = engine::GameObject::Create(name, &s);
    b->transform().SetParent(&go->transform(), false);
    b->transform().SetLocalPosition({0, 1, 0});
  };
  bone("Head");
  bone("Torso");
  bone("LegL");
  auto* fx = go->AddComponent<AvatarFX>();
  fx->HeadLimb.LimbTransform = "Head";
  // The part that flies off. Its object is called Flesh and the splash on the stump BloodPinned,
  // the names that the cases below count.
  fx->HeadLimb.BlowPartFX.LeftFX = "Effects/Limb/Flesh";
  fx->HeadLimb.BlowPartFX.PinnedFX = "Effects/Hit/BloodPinned";
  fx->BodyLimb.LimbTransform = "Torso";
  for (int i = 0; i < arms; ++i) {
    bone("Arm" + std::to_string(i));
    Limb arm;
    arm.LimbTransform = "Arm" + std::to_string(i);
    fx->Arms.push_back(arm);
  }
  HealthToLimb leg;
  leg.Health = 50;
  leg.Part.LimbTransform = "LegL";
  fx->HealthToLimbs.push_back(leg);
  go->SetActive(true);
  return fx;
}

// Find's result is used unchecked, so the name must be that of a bone AddAvatar created.
glm::vec3 ScaleOf(AvatarFX* fx, const char* bone) { return fx->transform().Find(bone)->localScale(); }

TEST_F(BloodEffectsTest, ArmsComeOffOneAtATimeUntilNoneIsLeftAndComeBackOnReuse) {
  AvatarFX* fx = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) { fx = AddAvatar(s, {0, 0, 5}, 3); });
  fx->OffLimb(fx->Arms[0], false);
  fx->OffLimb(fx->Arms[2], false);
  // With Arm0 and Arm2 off, just Arm1 can be chosen. Ten seeds show that the draw is made among
  // the arms still on, and does not come back empty when it hits a missing one. The reset restores
  // all three arms, so the two are taken off again for the next round.
  for (int seed = 0; seed < 10; ++seed) {
    engine::Random::InitState(static_cast<uint32_t>(seed));
    Limb* arm = fx->ArmLimbOff();
    ASSERT_EQ(arm, &fx->Arms[1]) << "the remaining arm, whatever the draw";
    fx->ResetAllLimbs();
    fx->OffLimb(fx->Arms[0], false);
    fx->OffLimb(fx->Arms[2], false);
  }
  // The loop leaves Arm1 as the one arm still on, so this call takes the last and brings the count
  // from two to three.
  EXPECT_NE(fx->ArmLimbOff(), nullptr);
  EXPECT_EQ(fx->OffArmsLimb(), 3);
  EXPECT_EQ(fx->ArmLimbOff(), nullptr) << "all gone: no arm effect";
  EXPECT_EQ(ScaleOf(fx, "Arm1"), glm::vec3(0.0f));
  EXPECT_TRUE(fx->SetLimbHeadOff());
  EXPECT_FALSE(fx->SetLimbHeadOff()) << "a head comes off once";
  EXPECT_TRUE(fx->IsHeadDetached());

  // Switching the object off and on stands for an enemy that is put away and used again.
  fx->gameObject().SetActive(false);
  fx->gameObject().SetActive(true);
  EXPECT_EQ(fx->OffArmsLimb(), 0);
  EXPECT_FALSE(fx->IsHeadDetached());
  for (const char* b : {"Arm0", "Arm1", "Arm2", "Head"}) EXPECT_EQ(ScaleOf(fx, b), glm::vec3(1.0f)) << b;
}

TEST_F(BloodEffectsTest, AThresholdLimbFallsOnceHealthReachesIt) {
  AvatarFX* fx = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) { fx = AddAvatar(s, {0, 0, 5}); });
  // The counter is a static total over all avatars, so the case compares the change and not the
  // value.
  const long long before = AvatarFX::limbsDetached;
  // 80 is above the limb's threshold of 50 and leaves it on. Exactly 50 takes it off, so the limit
  // is inclusive, and 10 finds it already off and adds nothing to the count.
  fx->SetNewHealth(80);
  EXPECT_FALSE(fx->HealthToLimbs[0].Part.IsScaled);
  fx->SetNewHealth(50);
  EXPECT_TRUE(fx->HealthToLimbs[0].Part.IsScaled);
  EXPECT_EQ(ScaleOf(fx, "LegL"), glm::vec3(0.0f));
  fx->SetNewHealth(10);
  EXPECT_EQ(AvatarFX::limbsDetached - before, 1) << "only once";
  EXPECT_FLOAT_EQ(fx->Health(), 10);
}

TEST_F(BloodEffectsTest, LevelsOfDetailFollowTheShotDistanceAndHitEffectsTheHealthBand) {
  BloodController bc;
  bc.lodDistances = {10, 25, 60};
  struct Case {
    float d;
    int lod;
  };
  // The index is that of the largest listed distance that d exceeds: 40 is past 25 and gives 1, 80
  // is past 60 and gives 2. Exactly 25 still gives 0, because the bound must be exceeded, and 5 or
  // 0, which exceed none, give 0 as well.
  for (const Case& c : {Case{5, 0}, Case{20, 0}, Case{40, 1}, Case{80, 2}, Case{25, 0}, Case{0, 0}})
    EXPECT_EQ(bc.ConvertDistanceToLodIndex(c.d), c.lod) << c.d;

  FXLods lods;
  // An empty list gives null, so a caller has to check before it dereferences; with entries, an
  // index outside the list is moved to the nearest end.
  EXPECT_EQ(lods.GetHitFX(0), nullptr);
  lods.hitFXs = {"Near", "Far"};
  EXPECT_EQ(*lods.GetHitFX(0), "Near");
  EXPECT_EQ(*lods.GetHitFX(5), "Far") << "clamped to the list";
  EXPECT_EQ(*lods.GetHitFX(-1), "Near");

  AvatarFX* fx = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) { fx = AddAvatar(s, {0, 0, 5}); });
  // The two health bands overlap from 40 to 50. Health 45 lies in both, so each gives one effect:
  // the first has a single entry and level 1 is clamped to it, the second gives its entry 1, Far.
  // Health 200 lies in the second band alone.
  fx->HitFXList = {{0, 50, FXLods{{"Heavy"}}}, {40, 1000, lods}};
  fx->SetNewHealth(45);
  EXPECT_EQ(fx->GetHitFX(1), (std::vector<std::string>{"Heavy", "Far"}));
  fx->SetNewHealth(200);
  EXPECT_EQ(fx->GetHitFX(0), (std::vector<std::string>{"Near"}));
}

// Active effects named `name` below any of `roots` (flying parts under the controller, splashes on the
// enemy).
// The packaged effect templates and the components they name.
void UseEffectTemplates() {
  engine::Paths::SetAssetsDir(DL_SOURCE_ASSETS);
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  // ControlledPS is a component of the game, so the engine's two registration calls do not cover
  // it.
  engine::RegisterDescribedComponent<ControlledPS>("ControlledPS");
}

// Looks at direct children only, so an effect nested deeper would be missed, while one that was
// switched off or moved to another parent no longer counts.
int Named(const std::string& name, std::initializer_list<engine::Component*> roots) {
  int n = 0;
  for (auto* r : roots)
    for (auto* t : r->transform().children())
      if (t->gameObject().name() == name && t->gameObject().activeSelf()) ++n;
  return n;
}

TEST_F(BloodEffectsTest, FlyingPartsOnlyWithinTheEffectDistanceWhilePinnedSplashesAlwaysShow) {
  UseEffectTemplates();
  AvatarFX *nearFx = nullptr, *farFx = nullptr;
  BloodController* bc = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    gametest::AddPlayer(s, 0);
    A::EffectsPool = engine::GameObject::Create("EffectsPool", &s)->AddComponent<core::ObjectPool>();
    bc = engine::GameObject::Create("Blood", &s)->AddComponent<BloodController>();
    nearFx = AddAvatar(s, {0, 0, 5});
    farFx = AddAvatar(s, {0, 0, 60});
  });
  EXPECT_EQ(AvatarFX::Blood, bc);
  // Written after the scene is built, so this is the value in force for the calls below: the
  // avatar at 5 m is inside it, the one at 60 m outside.
  bc->effectMeters = 20;
  EXPECT_TRUE(bc->PlayBlowHead(*nearFx));
  EXPECT_EQ(Named("Flesh", {bc, nearFx, farFx}), 1);
  EXPECT_EQ(Named("BloodPinned", {bc, nearFx, farFx}), 1);
  // The result tells whether a head came off, not whether a part flew: it is true here although no
  // new Flesh appears, and false on the second call for the same avatar.
  EXPECT_TRUE(bc->PlayBlowHead(*farFx));
  EXPECT_EQ(Named("Flesh", {bc, nearFx, farFx}), 1) << "no flying part beyond the effect distance";
  EXPECT_EQ(Named("BloodPinned", {bc, nearFx, farFx}), 2) << "the splash on the stump shows all the same";
  EXPECT_FALSE(bc->PlayBlowHead(*farFx)) << "already off";
  // 19 m passes and 21 m does not, which puts the limit at the 20 set above.
  EXPECT_TRUE(bc->IsSpawn({0, 0, 19}));
  EXPECT_FALSE(bc->IsSpawn({0, 0, 21}));
  // Sixteen seconds at 60 frames a second, enough for the flying part and both splashes to end and
  // stop counting as active.
  w.Frames(60 * 16);
  EXPECT_EQ(Named("Flesh", {bc, nearFx, farFx}) + Named("BloodPinned", {bc, nearFx, farFx}), 0)
      << "every effect back in the pool";
}

// The effect distance comes from the graphics settings book for the chosen quality level, and flying
// parts follow it: a head blown off 20 m away flies at the medium and best levels, one 30 m away only at
// the best; the splash on the stump shows at every level.
TEST_F(BloodEffectsTest, FlyingPartsFollowTheQualityLevelsEffectDistance) {
  UseEffectTemplates();
  struct Case {
    EQualityLevel level;
    float meters;
    bool at20, at30;
  } cases[] = {{EQualityLevel::Low, 15, false, false},
               {EQualityLevel::Medium, 25, true, false},
               {EQualityLevel::Best, 40, true, true}};
  for (const Case& c : cases) {
    SettingsPrefs_v1 settings;
    settings.QualityLevel = c.level;
    // Set before the world is built, so that the blood controller finds the quality level when it
    // starts and takes its distance from there.
    Prefs::Settings = &settings;
    AvatarFX *at20 = nullptr, *at30 = nullptr;
    BloodController* bc = nullptr;
    enginetest::HeadlessWorld w([&](engine::Scene& s) {
      gametest::AddPlayer(s, 0);
      A::EffectsPool = engine::GameObject::Create("EffectsPool", &s)->AddComponent<core::ObjectPool>();
      bc = engine::GameObject::Create("Blood", &s)->AddComponent<BloodController>();
      at20 = AddAvatar(s, {0, 0, 20});
      // Stands on the other side of the origin, at the square root of 9 + 900, about 30.1 m. That
      // is beyond the medium level's 25 m and within the best level's 40 m.
      at30 = AddAvatar(s, {3, 0, -30});
    });
    EXPECT_FLOAT_EQ(bc->effectMeters, c.meters) << engine::meta::EnumName(c.level);
    EXPECT_TRUE(bc->PlayBlowHead(*at20));
    EXPECT_EQ(Named("Flesh", {bc, at20, at30}), c.at20 ? 1 : 0) << engine::meta::EnumName(c.level);
    EXPECT_TRUE(bc->PlayBlowHead(*at30));
    // The count is cumulative: no frame has run since the first head came off, so its part is
    // still there. At the best level 1 + 1 gives 2, at medium 1 + 0 gives 1.
    EXPECT_EQ(Named("Flesh", {bc, at20, at30}), (c.at20 ? 1 : 0) + (c.at30 ? 1 : 0))
        << engine::meta::EnumName(c.level);
    EXPECT_EQ(Named("BloodPinned", {bc, at20, at30}), 2);
    // The settings object is local to this round, so the static pointer to it is cleared before
    // the round ends. The checks above are all EXPECTs, which do not return early and skip this
    // line.
    Prefs::Settings = nullptr;
  }
}

// A missed shot sprays one of the environment effects (sparks or dust, both seen over many shots) at the
// hit point under the blood controller, along the surface's normal; with no environment effects none.
TEST_F(BloodEffectsTest, EnvironmentHitsSprayAlongTheSurfaceNormal) {
  UseEffectTemplates();
  engine::Random::InitState(5);
  BloodController* bc = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    A::EffectsPool = engine::GameObject::Create("EffectsPool", &s)->AddComponent<core::ObjectPool>();
    bc = engine::GameObject::Create("Blood", &s)->AddComponent<BloodController>();
  });
  bc->envHitFXs = {"Effects/Hit/Sparks", "Effects/Hit/Dust"};
  struct Case {
    // The upward normal is the awkward case, as a rotation built from a direction and the world's
    // up axis has no unique answer when the two are parallel. The last normal is slanted and still
    // of unit length: 0.36 + 0.64 = 1.
    glm::vec3 normal;
  } cases[] = {{{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, -1}}, {{-0.6f, 0.8f, 0}}};
  std::set<std::string> names;
  // Each of the four normals gets six shots. The seed is fixed above, so the draws repeat from run
  // to run and seeing both effects is not left to chance.
  for (int i = 0; i < 24; ++i) {
    const Case& c = cases[i % 4];
    engine::GameObject* fx = bc->SpawnStaticHitFX({1, 0.5f, 8}, c.normal);
    ASSERT_NE(fx, nullptr);
    names.insert(fx->name());
    EXPECT_EQ(fx->transform().parent(), &bc->transform());
    EXPECT_LT(glm::length(fx->transform().position() - glm::vec3(1, 0.5f, 8)), 1e-4f);
    EXPECT_LT(glm::length(fx->transform().forward() - glm::normalize(c.normal)), 1e-3f);
    w.Frames(1);
  }
  // These are the names of the spawned objects, which differ from the last part of the template
  // path: Effects/Hit/Sparks gives HitSparks.
  EXPECT_EQ(names, (std::set<std::string>{"HitSparks", "HitDust"}));
  bc->envHitFXs.clear();
  EXPECT_EQ(bc->SpawnStaticHitFX({0, 0, 0}, {0, 1, 0}), nullptr);
}

// A pooled effect handed out again and placed at a new hit starts its burst there, not where it was
// given back: the particles start on the first frame after it is enabled.
TEST_F(BloodEffectsTest, APooledEffectBurstsWhereItIsPlaced) {
  UseEffectTemplates();
  BloodController* bc = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    A::EffectsPool = engine::GameObject::Create("EffectsPool", &s)->AddComponent<core::ObjectPool>();
    bc = engine::GameObject::Create("Blood", &s)->AddComponent<BloodController>();
  });
  bc->envHitFXs = {"Effects/Hit/Sparks"};
  // The hits are at least 8 m apart, far more than the 0.5 m allowed below, so a particle that
  // started at an earlier hit cannot pass.
  const glm::vec3 hits[] = {{0, 0.5f, 5}, {6, 1, 30}, {-4, 0.2f, 12}};
  for (const glm::vec3& at : hits) {
    engine::GameObject* fx = bc->SpawnStaticHitFX(at, {0, 1, 0});
    ASSERT_NE(fx, nullptr);
    w.Frames(2);
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    // Without this check an effect with no particles would pass, since the loop below would have
    // nothing to look at.
    ASSERT_GT(ps->particleCount(), 0);
    for (const engine::Particle& p : ps->particles()) EXPECT_LT(glm::length(p.position - at), 0.5f);
    // Given back by hand, without waiting for the effect to end, so that the pool has it again
    // before the next hit asks for one.
    fx->GetComponent<ControlledPS>()->ReturnToPool();
    w.Frames(1);
  }
}

TEST_F(BloodEffectsTest, ConeDirectionsStayWithinTheConeInDegrees) {
  engine::Random::InitState(7);
  const glm::vec3 forward(0, 0, 1);
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 d = BloodController::RandomInCone(forward, 30);
    ASSERT_NEAR(glm::length(d), 1, 1e-4);
    // Both vectors have unit length, so their dot product is the cosine of the angle between them.
    // The 30 degrees are measured from the axis to the edge of the cone, which makes the lower
    // bound cos 30, about 0.866.
    ASSERT_GE(glm::dot(d, forward), std::cos(glm::radians(30.0f)) - 1e-4);
  }
}

}  // namespace

namespace {

// Links of head, arm, arm and both types: arm requests take the two arms and the link of both types,
// in any order but each once, then nothing; the head link is left for a head request; enabling the
// component again restores every bone and hides the stumps.
TEST_F(BloodEffectsTest, BoneScalerTakesMatchingLinksOnceEachAndRestoresThemOnEnable) {
  engine::Random::InitState(11);
  BoneScaler* scaler = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    auto* go = engine::GameObject::Create("Figure", &s);
    go->SetActive(false);
    const BONE_TYPE types[] = {BONE_TYPE::HEAD, BONE_TYPE::ARM, BONE_TYPE::ARM, BONE_TYPE::ALL};
    scaler = go->AddComponent<BoneScaler>();
    for (int i = 0; i < 4; ++i) {
      auto* b = engine::GameObject::Create("Bone" + std::to_string(i), &s);
      b->transform().SetParent(&go->transform(), false);
      // The bones get scales 1, 2, 3 and 4, so the check at the end can tell a bone's own scale
      // restored from one simply set to 1.
      b->transform().SetLocalScale(glm::vec3(1.0f + i));
      auto* stump = engine::GameObject::Create("Stump" + std::to_string(i), &s);
      stump->transform().SetParent(&go->transform(), false);
      BoneLink link;
      link.bone = "Bone" + std::to_string(i);
      link.leftPart = "Stump" + std::to_string(i);
      link.type = types[i];
      scaler->boneLinks.push_back(link);
    }
    go->SetActive(true);
  });
  // The case fills in names only; the transforms in a link are found by the component, so they are
  // read after the object has been switched on.
  auto stumpShown = [&](const BoneLink& l) { return l.leftPartTransform->gameObject().activeSelf(); };
  for (const BoneLink& l : scaler->boneLinks) EXPECT_FALSE(stumpShown(l));
  // Holds pointers into boneLinks, which stay valid because no link is added or removed after the
  // setup.
  std::set<const BoneLink*> taken;
  for (int i = 0; i < 3; ++i) {
    BoneLink* l = scaler->ScaleBone(glm::vec3(0.0f), BONE_TYPE::ARM);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(SharesFlag(l->type, BONE_TYPE::ARM));
    EXPECT_TRUE(taken.insert(l).second) << "each link once";
    EXPECT_EQ(l->boneTransform->localScale(), glm::vec3(0.0f));
    EXPECT_TRUE(stumpShown(*l));
  }
  EXPECT_EQ(scaler->ScaleBone(glm::vec3(0.0f), BONE_TYPE::ARM), nullptr) << "no arm left";
  // The link of both types went to the arm requests, so the pure head link is the one left to
  // find.
  BoneLink* head = scaler->ScaleBone(glm::vec3(0.0f), BONE_TYPE::HEAD);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->type, BONE_TYPE::HEAD);
  EXPECT_EQ(scaler->ScaleBone(glm::vec3(0.0f), BONE_TYPE::ALL), nullptr) << "every link is off";
  EXPECT_EQ(scaler->switchedBones(), 4);
  EXPECT_FALSE(scaler->OffBone(*head)) << "already off";
  scaler->gameObject().SetActive(false);
  scaler->gameObject().SetActive(true);
  EXPECT_EQ(scaler->switchedBones(), 0);
  for (int i = 0; i < 4; ++i) {
    const BoneLink& l = scaler->boneLinks[static_cast<size_t>(i)];
    EXPECT_FALSE(l.isScaled);
    EXPECT_EQ(l.boneTransform->localScale(), glm::vec3(1.0f + i));
    EXPECT_FALSE(stumpShown(l));
  }
  // After the restore a link can be taken off again, and OffBone takes exactly the link it is
  // given, with no draw.
  EXPECT_TRUE(scaler->OffBone(scaler->boneLinks[1]));
  EXPECT_EQ(scaler->switchedBones(), 1);
}

}  // namespace
