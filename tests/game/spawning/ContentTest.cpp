#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "engine/anim/AnimationComponents.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/data/ESpawnCharacter.h"
#include "game/data/Extensions.h"
#include "game/enemies/AvatarFX.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/BlowFeature.h"
#include "game/enemies/DeathDownFeature.h"
#include "game/enemies/DissolveFeature.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/enemies/EnemyBerserk.h"
#include "game/enemies/EnemyWithJumpController.h"
#include "game/enemies/RequestObjectsFeature.h"
#include "game/enemies/TimeIntervalDamageFeature.h"
#include "game/enemies/WakeUpAllZombiesOnState.h"
#include "game/spawning/FieldObjectHelper.h"
#include "game/spawning/ItemSpawners.h"
#include "game/spawning/Registration.h"
#include "game/spawning/SpawnManager.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace game {
namespace {

class ContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();
    RegisterSpawnAndEnemyComponents();
  }
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
};

std::vector<EFieldObject> ZombieKinds() {
  std::vector<EFieldObject> out;
  for (EFieldObject kind : engine::meta::EnumValues<EFieldObject>())
    if (IsZombie(kind)) out.push_back(kind);
  return out;
}

TEST_F(ContentTest, EveryZombieKindHasAWorkingFigure) {
  ASSERT_EQ(ZombieKinds().size(), 13u);
  for (EFieldObject kind : ZombieKinds()) {
    const std::string name = engine::meta::EnumName(kind);
    const core::TemplateRef* templ = FieldObjectHelper::Template(kind);
    ASSERT_NE(templ, nullptr) << name;
    engine::GameObject* go = templ->Create();
    ASSERT_NE(go, nullptr) << name;
    EXPECT_EQ(go->name(), name);
    auto* c = go->GetComponent<BaseEnemyController>();
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->ZombieType, kind);
    EXPECT_FALSE(c->BaseMoveSpeeds.empty()) << name;
    EXPECT_GT(c->Health, 0) << name;
    EXPECT_LE(c->StartAttackingDistance, c->HitDistance) << name << ": a started attack can land";
    auto* fx = go->GetComponentInChildren<AvatarFX>();
    ASSERT_NE(fx, nullptr) << name;
    EXPECT_EQ(c->Avatar(), fx);
    EXPECT_TRUE(fx->HeadLimb.bone && fx->BodyLimb.bone) << name;
    ASSERT_EQ(fx->Arms.size(), 2u);
    for (const Limb& arm : fx->Arms) EXPECT_TRUE(arm.bone) << name << " " << arm.LimbTransform;
    auto* view = go->GetComponentInChildren<EnemyAppearanceView>();
    auto* animator = go->GetComponentInChildren<engine::Animator>();
    ASSERT_TRUE(view && animator && animator->controller()) << name;
    for (const ZombieAnim& anim : view->listAnims)
      for (int v = 0; v < anim.NumberOfVariants; ++v) {
        const std::string trigger = EnemyAppearanceView::TriggerName(anim.State, v);
        EXPECT_GE(animator->controller()->FindParameter(engine::Animator::StringToHash(trigger)), 0)
            << name << " " << trigger;
      }
    EXPECT_LE(static_cast<int>(c->BaseMoveSpeeds.size()),
              view->GetZombieAnim(EEnemyState::Move)->NumberOfVariants)
        << name << ": every move variant has its animation";
    engine::Destroy(go);
  }
}

TEST_F(ContentTest, KindsDifferInTheirDesignValues) {
  auto make = [](EFieldObject kind) {
    return FieldObjectHelper::Template(kind)->Create()->GetComponent<BaseEnemyController>();
  };
  auto top = [](const BaseEnemyController* c) {
    float m = 0;
    for (float s : c->BaseMoveSpeeds) m = std::max(m, s);
    return m;
  };
  auto* man = make(EFieldObject::Man);
  auto* dog = make(EFieldObject::Dog);
  auto* fat = make(EFieldObject::Fat);
  EXPECT_GT(top(dog), top(man));
  EXPECT_LT(dog->TargetHeight, man->TargetHeight) << "the dog is low";
  EXPECT_LT(top(fat), top(man));
  EXPECT_GT(fat->Health, 3 * man->Health) << "the fat one is slow and tough";
  for (EFieldObject armoured : {EFieldObject::Soldier, EFieldObject::Swat}) {
    auto* a = make(armoured);
    EXPECT_LT(a->GetDamageMultiplier(EWeaponType::Pistol), 1);
    EXPECT_LT(a->GetDamageMultiplier(EWeaponType::Automatic), 1);
    EXPECT_EQ(a->GetDamageMultiplier(EWeaponType::Sniper), 1);
  }
  EXPECT_TRUE(make(EFieldObject::Witch)->WakeUpAllZombiesOnHit) << "the witch wakes everyone";
  std::set<std::tuple<float, int, float, float>> distinct;
  for (EFieldObject kind : ZombieKinds()) {
    auto* c = make(kind);
    distinct.insert({c->Health, c->AttackDamage, top(c), c->TargetHeight});
  }
  EXPECT_EQ(distinct.size(), 13u);
}

TEST_F(ContentTest, EveryKindCarriesItsControllerAndFeatures) {
  using K = EFieldObject;
  struct Case {
    K kind;
    const char* controller;
    std::vector<std::string> features;
  } cases[] = {
      {K::Man, "SimpleEnemyController", {"DeathDownFeature"}},
      {K::GirlStalker, "SimpleEnemyController", {"DissolveFeature"}},
      {K::DogOld, "SimpleEnemyController", {"DeathDownFeature"}},
      {K::Dog, "SimpleEnemyController", {"DeathDownFeature"}},
      {K::Fat, "SimpleEnemyController", {"BlowFeature"}},
      {K::Hunter, "EnemyWithJumpController", {"DeathDownFeature"}},
      {K::Witch, "SimpleEnemyController", {"DeathDownFeature", "WakeUpAllZombiesOnState"}},
      {K::Soldier, "SimpleEnemyController", {"DeathDownFeature", "RequestObjectsFeature"}},
      {K::Swat, "SimpleEnemyController", {"DeathDownFeature"}},
      {K::Berserk, "EnemyBerserk", {"DeathDownFeature"}},
      {K::Jockey, "EnemyWithJumpController", {"DeathDownFeature"}},
      {K::Firefighter, "SimpleEnemyController", {"DeathDownFeature"}},
      {K::ToxicFat, "SimpleEnemyController", {"BlowFeature", "TimeIntervalDamageFeature"}},
  };
  const std::vector<std::string> all = {"BlowFeature",           "TimeIntervalDamageFeature",
                                        "RequestObjectsFeature", "WakeUpAllZombiesOnState",
                                        "DeathDownFeature",      "DissolveFeature"};
  for (const auto& c : cases) {
    const std::string name = engine::meta::EnumName(c.kind);
    engine::GameObject* go = FieldObjectHelper::Template(c.kind)->Create();
    ASSERT_NE(go, nullptr) << name;
    EXPECT_EQ(go->GetComponent<BaseEnemyController>()->TypeName(), c.controller) << name;
    for (const std::string& f : all) {
      const bool has = std::any_of(go->components().begin(), go->components().end(),
                                   [&](const auto& comp) { return comp->TypeName() == f; });
      const bool wanted = std::find(c.features.begin(), c.features.end(), f) != c.features.end();
      EXPECT_EQ(has, wanted) << name << " " << f;
    }
    for (auto* feature : go->GetComponents<EnemyFeatureBasedOnState>())
      EXPECT_EQ(feature->EnemyController(), go->GetComponent<BaseEnemyController>()) << name;
    engine::Destroy(go);
  }
  // The special values that make them behave.
  auto* berserk = dynamic_cast<EnemyBerserk*>(
      FieldObjectHelper::Template(K::Berserk)->Create()->GetComponent<BaseEnemyController>());
  ASSERT_NE(berserk, nullptr);
  for (float s : berserk->MoveSpecialSpeeds) EXPECT_GT(s, 2 * berserk->BaseMoveSpeeds[0]) << "it charges";
  for (K kind : {K::Hunter, K::Jockey}) {
    auto* j = dynamic_cast<EnemyWithJumpController*>(
        FieldObjectHelper::Template(kind)->Create()->GetComponent<BaseEnemyController>());
    ASSERT_NE(j, nullptr);
    EXPECT_GT(j->JumpHeight * j->TimeMoveToHeight.Evaluate(j->FallingAfterJumpTime), 1.5f) << "it leaps";
    EXPECT_GT(j->JumpDistance, j->HitDistance);
  }
  auto* toxic = FieldObjectHelper::Template(K::ToxicFat)->Create();
  EXPECT_TRUE(toxic->GetComponent<TimeIntervalDamageFeature>()->IsAcidDamage);
  EXPECT_TRUE(toxic->GetComponent<BlowFeature>()->IsAcid);
  auto* soldier = FieldObjectHelper::Template(K::Soldier)->Create();
  EXPECT_FALSE(soldier->GetComponent<RequestObjectsFeature>()->MobWaves.empty());
}

TEST_F(ContentTest, EverySpawnerTemplateHasAManagerAndKnownKinds) {
  std::vector<std::string> names;
  for (ESpawnCharacter s : engine::meta::EnumValues<ESpawnCharacter>())
    names.push_back(engine::meta::EnumName(s));
  names.push_back("Empty");
  for (const std::string& name : names) {
    engine::GameObject* go = engine::Templates::Instantiate("Spawners/" + name);
    ASSERT_NE(go, nullptr) << name;
    auto* m = go->GetComponent<SpawnManager>();
    ASSERT_NE(m, nullptr) << name;
    auto providers = go->GetComponents<ISpawnProvider>();
    if (name == "Empty") {
      EXPECT_TRUE(providers.empty());
      EXPECT_TRUE(m->ExternalSpawnManagers.empty());
    } else {
      EXPECT_FALSE(providers.empty()) << name;
    }
    for (const std::string& external : m->ExternalSpawnManagers) {
      engine::GameObject* e = engine::Templates::Instantiate("Spawners/ExternalSpawners/" + external);
      ASSERT_NE(e, nullptr) << name << " " << external;
      EXPECT_NE(e->GetComponent<SpawnManager>(), nullptr);
      engine::Destroy(e);
    }
    for (auto* curve : go->GetComponents<CurveItemSpawner>()) {
      if (IsZombie(curve->FieldObject)) {
        EXPECT_NE(FieldObjectHelper::Template(curve->FieldObject), nullptr) << name;
      }
    }
    engine::Destroy(go);
  }
}

}  // namespace
}  // namespace game
