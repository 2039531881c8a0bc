/*
 * Builds the game's real enemy and spawner templates and checks that their data fits together.
 * Each test walks the kinds or names, creates the object from its template, compares its
 * controller, view, animator, features or providers with each other and usually destroys it before
 * the next. One test also lets figures run against a fake player until they bite, which exercises
 * clips, events and states together. Component types must be registered before a template is
 * created, so the suite does that once, while each test gets its own empty world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioComponents.h"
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
#include "tests/game/enemies/EnemyTestSupport.h"

namespace game {
namespace {

class ContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();
    RegisterSpawnAndEnemyComponents();
    engine::RegisterAudioComponents();
  }
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
};

// The list comes from the enum, so a new zombie kind is covered by the loops without further work.
// The expected count of 13 appears in two tests and has to change with it.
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
    // A missing template or object stops the test here, since everything below goes through these
    // pointers.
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
    // If an attack could start farther out than its hit reaches, an enemy would strike from a
    // place where it cannot land the blow. Equal distances are allowed.
    EXPECT_LE(c->StartAttackingDistance, c->HitDistance) << name << ": a started attack can land";
    auto* fx = go->GetComponentInChildren<AvatarFX>();
    ASSERT_NE(fx, nullptr) << name;
    // The controller must have found the same avatar that a search of the children finds, not a
    // second one or none.
    EXPECT_EQ(c->Avatar(), fx);
    EXPECT_TRUE(fx->HeadLimb.bone && fx->BodyLimb.bone) << name;
    ASSERT_EQ(fx->Arms.size(), 2u);
    for (const Limb& arm : fx->Arms) EXPECT_TRUE(arm.bone) << name << " " << arm.LimbTransform;
    auto* view = go->GetComponentInChildren<EnemyAppearanceView>();
    auto* animator = go->GetComponentInChildren<engine::Animator>();
    ASSERT_TRUE(view && animator && animator->controller()) << name;
    for (const ZombieAnim& anim : view->listAnims)
      for (int v = 0; v < anim.NumberOfVariants; ++v) {
        // A trigger name is built from the state and the variant number, counted from 0. The
        // animator is searched by the name's hash, and a negative index means that the parameter
        // is missing.
        const std::string trigger = EnemyAppearanceView::TriggerName(anim.State, v);
        EXPECT_GE(animator->controller()->FindParameter(engine::Animator::StringToHash(trigger)), 0)
            << name << " " << trigger;
      }
    // Three base speeds with only two move variants would leave one speed without an animation, so
    // the variants must be at least as many as the speeds. Spare variants are fine.
    EXPECT_LE(static_cast<int>(c->BaseMoveSpeeds.size()),
              view->GetZombieAnim(EEnemyState::Move)->NumberOfVariants)
        << name << ": every move variant has its animation";
    engine::Destroy(go);
  }
}

// Every kind's animator has a clip for each state and variant its view fires, the clips carry the
// moments the controller waits for (the end of the wake-up, of the flinch and of the stop, the hit
// moment of every attack), every sound the view names was found, and a plain kind brought near the
// player wakes, chases and bites through its own clips.
TEST_F(ContentTest, EveryKindAnimatesAndSoundsItsStates) {
  // Stands in for the run around the enemies: it supplies the player's position and collects the
  // bites. One instance serves all kinds in the loop.
  gametest::FakeEnemyRun run;
  auto hasEvent = [](const engine::AnimationClip* clip, const std::string& function) {
    if (!clip) return false;
    for (const auto& e : clip->events)
      if (e.function == function) return true;
    return false;
  };
  const std::pair<EEnemyState, const char*> moments[] = {{EEnemyState::WakeUp, "WakeUpEnded"},
                                                         {EEnemyState::Hit, "HitEnded"},
                                                         {EEnemyState::Attack, "AttackPlayer"},
                                                         {EEnemyState::MoveEnded, "MoveEndedEnded"}};
  for (EFieldObject kind : ZombieKinds()) {
    const std::string name = engine::meta::EnumName(kind);
    engine::GameObject* go = FieldObjectHelper::Template(kind)->Create();
    ASSERT_NE(go, nullptr) << name;
    auto* view = go->GetComponentInChildren<EnemyAppearanceView>();
    const engine::AnimatorController* ac = go->GetComponentInChildren<engine::Animator>()->controller();
    ASSERT_TRUE(view && ac) << name;
    for (const ZombieAnim& anim : view->listAnims)
      for (int v = 0; v < anim.NumberOfVariants; ++v) {
        const std::string trigger = EnemyAppearanceView::TriggerName(anim.State, v);
        // Animator states carry the same names as the triggers, so one string finds both. The
        // index is asserted before it is used to reach into the state list.
        const int state = ac->FindState(trigger);
        ASSERT_GE(state, 0) << name << " " << trigger;
        const engine::AnimationClip* clip = ac->states[state].clip.get();
        ASSERT_NE(clip, nullptr) << name << " " << trigger;
        EXPECT_FALSE(clip->bindings.empty()) << name << " " << trigger;
        EXPECT_TRUE(ac->states[state].mirroredClip) << name << " " << trigger;
        // A state listed among the moments needs its event in every variant's clip, because any
        // variant may be the one that plays. States outside the list are not checked for events.
        for (const auto& [moment, function] : moments)
          if (anim.State == moment) EXPECT_TRUE(hasEvent(clip, function)) << name << " " << trigger;
      }
    EXPECT_NE(view->StateDependencySource.Get(), nullptr) << name;
    EXPECT_FALSE(view->StateDependencySounds.empty()) << name;
    // The assertion inside the lambda returns from the lambda only, so one sound without clips is
    // reported and the remaining sounds of the kind are still checked.
    auto loaded = [&](const std::optional<SoundEffect>& s, const std::string& what) {
      ASSERT_TRUE(s && !s->clips.empty()) << name << " " << what;
      for (const SoundClip& c : s->clips) EXPECT_TRUE(c.clip) << name << " " << c.path;
    };
    for (const auto& s : view->StateDependencySounds) loaded(s.Sound, engine::meta::EnumName(s.OnState));
    for (const auto& s : view->ZombieAnimSounds) loaded(s.Sound, s.Tag);
    for (const auto& s : view->DamageDependencySounds) loaded(s.Sound, engine::meta::EnumName(s.Defect));

    // Kinds whose controller is not a SimpleEnemyController give null here and skip the chase.
    auto* controller = dynamic_cast<SimpleEnemyController*>(go->GetComponent<BaseEnemyController>());
    if (controller) {
      // Bites of the previous kind must be cleared, or the loop below would end before its first
      // frame. The player stands at the origin and the enemy starts 4 units away along Z.
      run.bites.clear();
      run.player = {0, 0, 0};
      go->transform().SetPosition({0, 0, 4});
      controller->WakeUpImmediate();
      std::set<EEnemyState> seen;
      // Allows 720 frames, which is 12 s at 60 frames a second, and stops at the first bite.
      // States are sampled after each frame, so one that began and ended within a single frame
      // would go unseen.
      for (int i = 0; i < 60 * 12 && run.bites.empty(); ++i) {
        world.Frames(1);
        seen.insert(controller->State());
      }
      EXPECT_FALSE(run.bites.empty()) << name << " never bit";
      for (EEnemyState s : {EEnemyState::WakeUp, EEnemyState::Move, EEnemyState::Attack})
        EXPECT_TRUE(seen.count(s)) << name << " never in " << engine::meta::EnumName(s);
    }
    engine::Destroy(go);
  }
}

TEST_F(ContentTest, KindsDifferInTheirDesignValues) {
  auto make = [](EFieldObject kind) {
    return FieldObjectHelper::Template(kind)->Create()->GetComponent<BaseEnemyController>();
  };
  // The fastest of the base move speeds, or 0 for an empty list.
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
    // A multiplier of 1 is full damage. Armor has to weaken pistol and automatic hits, while a
    // sniper hit must pass at exactly 1.
    EXPECT_LT(a->GetDamageMultiplier(EWeaponType::Pistol), 1);
    EXPECT_LT(a->GetDamageMultiplier(EWeaponType::Automatic), 1);
    EXPECT_EQ(a->GetDamageMultiplier(EWeaponType::Sniper), 1);
  }
  EXPECT_TRUE(make(EFieldObject::Witch)->WakeUpAllZombiesOnHit) << "the witch wakes everyone";
  // Two kinds that agree in health, attack damage, top speed and height would collapse into one
  // entry, and the size would fall below 13. A difference in any one of the four is enough.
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
  // Each feature is checked both ways: a listed one must be present and an unlisted one absent.
  // Fat, for example, must have BlowFeature but not TimeIntervalDamageFeature, which only ToxicFat
  // carries. A new feature type is noticed only once it is added here.
  const std::vector<std::string> all = {"BlowFeature",           "TimeIntervalDamageFeature",
                                        "RequestObjectsFeature", "WakeUpAllZombiesOnState",
                                        "DeathDownFeature",      "DissolveFeature"};
  for (const auto& c : cases) {
    const std::string name = engine::meta::EnumName(c.kind);
    engine::GameObject* go = FieldObjectHelper::Template(c.kind)->Create();
    ASSERT_NE(go, nullptr) << name;
    // The type name must match exactly, so a controller derived from the expected class would not
    // pass.
    EXPECT_EQ(go->GetComponent<BaseEnemyController>()->TypeName(), c.controller) << name;
    for (const std::string& f : all) {
      const bool has = std::any_of(go->components().begin(), go->components().end(),
                                   [&](const auto& comp) { return comp->TypeName() == f; });
      const bool wanted = std::find(c.features.begin(), c.features.end(), f) != c.features.end();
      EXPECT_EQ(has, wanted) << name << " " << f;
    }
    // Each feature that follows the enemy's state must point at the controller of its own object.
    for (auto* feature : go->GetComponents<EnemyFeatureBasedOnState>())
      EXPECT_EQ(feature->EnemyController(), go->GetComponent<BaseEnemyController>()) << name;
    engine::Destroy(go);
  }
  // The special values that make them behave.
  auto* berserk = dynamic_cast<EnemyBerserk*>(
      FieldObjectHelper::Template(K::Berserk)->Create()->GetComponent<BaseEnemyController>());
  ASSERT_NE(berserk, nullptr);
  // Every special speed must be more than twice the first base speed, not merely above it.
  for (float s : berserk->MoveSpecialSpeeds) EXPECT_GT(s, 2 * berserk->BaseMoveSpeeds[0]) << "it charges";
  for (K kind : {K::Hunter, K::Jockey}) {
    auto* j = dynamic_cast<EnemyWithJumpController*>(
        FieldObjectHelper::Template(kind)->Create()->GetComponent<BaseEnemyController>());
    ASSERT_NE(j, nullptr);
    // This is the height at the moment the fall begins: the full jump height scaled by the curve
    // at that time. A height of 2 with a curve value of 0.8 would give 1.6 and pass.
    EXPECT_GT(j->JumpHeight * j->TimeMoveToHeight.Evaluate(j->FallingAfterJumpTime), 1.5f) << "it leaps";
    // The leap has to start from beyond biting range, otherwise it would bring the enemy no closer
    // than a plain attack needs.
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
  // Added by hand to the names taken from the enum. This template still needs a manager but must
  // hold no providers and name no external spawners.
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
    // External spawners are stored by name and looked up in their own folder, so a misspelled name
    // shows up here as a missing object.
    for (const std::string& external : m->ExternalSpawnManagers) {
      engine::GameObject* e = engine::Templates::Instantiate("Spawners/ExternalSpawners/" + external);
      ASSERT_NE(e, nullptr) << name << " " << external;
      EXPECT_NE(e->GetComponent<SpawnManager>(), nullptr);
      engine::Destroy(e);
    }
    for (auto* curve : go->GetComponents<CurveItemSpawner>()) {
      // Only zombie kinds are looked up. A curve for another field object is passed over without a
      // check.
      if (IsZombie(curve->FieldObject)) {
        EXPECT_NE(FieldObjectHelper::Template(curve->FieldObject), nullptr) << name;
      }
    }
    engine::Destroy(go);
  }
}

}  // namespace
}  // namespace game
