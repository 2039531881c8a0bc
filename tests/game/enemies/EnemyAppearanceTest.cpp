// The appearance view on a real animator: trigger names by state and variant, the speeds and the
// alternating mirror of each life, and the enemy's sounds (state voices, tags, destroyed parts).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/timing/Rnd.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/AvatarFX.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/enemies/StringHash.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace game {
namespace {

using S = EEnemyState;

TEST(StringHashTest, EveryStateHasThreeTriggerNamesBothWays) {
  struct Case {
    EEnemyState state;
    int variant;
    const char* name;
  } cases[] = {{S::Wait, 0, "Wait1"}, {S::Move, 0, "Move1"},
               {S::Move, 2, "Move3"}, {S::Attack, 1, "Attack2"},
               {S::Dead, 1, "Dead2"}, {S::MoveEnded, 0, "MoveEnded1"},
               {S::Jump, 0, "Jump1"}, {S::MoveSpecial, 2, "MoveSpecial3"}};
  for (const Case& c : cases) {
    EXPECT_EQ(StringHash::TriggerName(c.state, c.variant), c.name);
    const std::optional<int> hash = StringHash::StringToHash(c.name);
    ASSERT_TRUE(hash) << c.name;
    EXPECT_EQ(*hash, engine::Animator::StringToHash(c.name));
    EXPECT_EQ(StringHash::HashToString(*hash), c.name);
  }
  for (const char* unknown : {"Move4", "Move0", "Run1", "", "move1"})
    EXPECT_FALSE(StringHash::StringToHash(unknown)) << unknown;
  EXPECT_EQ(StringHash::HashToString(engine::Animator::StringToHash("Move4")), "");
}

// A controller with a state for Wait, Idle, WakeUp, three moves, two attacks, a flinch and a death, the
// moves mirrored; the clips carry the animation moments the view passes on.
const char* kController = R"({
  "parameters": [{"name": "Wait1", "type": "Trigger"}, {"name": "Idle1", "type": "Trigger"},
    {"name": "WakeUp1", "type": "Trigger"}, {"name": "Move1", "type": "Trigger"}, {"name": "Move2", "type": "Trigger"},
    {"name": "Move3", "type": "Trigger"}, {"name": "Attack1", "type": "Trigger"}, {"name": "Attack2", "type": "Trigger"},
    {"name": "Hit1", "type": "Trigger"}, {"name": "Dead1", "type": "Trigger"},
    {"name": "CommonSpeedMultiplier", "type": "Float", "default": 1},
    {"name": "MoveSpeedMultiplier", "type": "Float", "default": 1}, {"name": "Mirror", "type": "Bool"}],
  "defaultState": "Wait1",
  "states": [
    {"name": "Wait1", "clip": {"length": 1, "wrapMode": "Loop"}},
    {"name": "Idle1", "clip": {"length": 1, "wrapMode": "Loop"}},
    {"name": "WakeUp1", "clip": {"length": 0.5, "events": [{"time": 0.5, "function": "WakeUpEnded"}]}},
    {"name": "Move1", "mirrorParameter": "Mirror", "speedParameters": ["CommonSpeedMultiplier", "MoveSpeedMultiplier"],
     "clip": {"length": 1, "wrapMode": "Loop", "bindings": [{"path": "ArmL", "property": "localEulerAngles.x",
              "curve": [[0, 30, 0, 0], [1, 30, 0, 0]]}]}},
    {"name": "Move2", "mirrorParameter": "Mirror", "clip": {"length": 1, "wrapMode": "Loop"}},
    {"name": "Move3", "mirrorParameter": "Mirror", "clip": {"length": 1, "wrapMode": "Loop"}},
    {"name": "Attack1", "clip": {"length": 0.5, "wrapMode": "Loop", "events": [{"time": 0.25, "function": "AttackPlayer"}]}},
    {"name": "Attack2", "clip": {"length": 0.5, "wrapMode": "Loop", "events": [{"time": 0.25, "function": "AttackPlayer"}]}},
    {"name": "Hit1", "clip": {"length": 0.3, "events": [{"time": 0.3, "function": "HitEnded"}]}},
    {"name": "Dead1", "clip": {"length": 1, "wrapMode": "ClampForever"}}],
  "transitions": [
    {"from": "Any", "to": "Wait1", "conditions": [{"parameter": "Wait1"}]},
    {"from": "Any", "to": "Idle1", "conditions": [{"parameter": "Idle1"}]},
    {"from": "Any", "to": "WakeUp1", "conditions": [{"parameter": "WakeUp1"}]},
    {"from": "Any", "to": "Move1", "conditions": [{"parameter": "Move1"}]},
    {"from": "Any", "to": "Move2", "conditions": [{"parameter": "Move2"}]},
    {"from": "Any", "to": "Move3", "conditions": [{"parameter": "Move3"}]},
    {"from": "Any", "to": "Attack1", "conditions": [{"parameter": "Attack1"}]},
    {"from": "Any", "to": "Attack2", "conditions": [{"parameter": "Attack2"}]},
    {"from": "Any", "to": "Hit1", "conditions": [{"parameter": "Hit1"}]},
    {"from": "Any", "to": "Dead1", "conditions": [{"parameter": "Dead1"}]}]
})";

ZombieAnim Anim(EEnemyState state, int variants = 1) {
  ZombieAnim a;
  a.State = state;
  a.NumberOfVariants = variants;
  return a;
}

// A sound definition of one clip `seconds` long.
SoundEffect Clip(float seconds) {
  SoundEffect s;
  s.clips.push_back(
      {"test", engine::AudioClip::FromSamples("test", 1, 1000,
                                              std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0))});
  return s;
}

class AppearanceTest : public ::testing::Test {
 protected:
  void SetUp() override { core::Rnd::Seed(77); }

  // An enemy with its view (animator, limbs, a voice source, an audio source on the view) at `z`.
  struct Enemy {
    SimpleEnemyController* controller;
    EnemyAppearanceView* view;
    engine::Animator* animator;
  };
  Enemy Make(float z, std::vector<ZombieAnim> anims,
             const std::function<void(EnemyAppearanceView&)>& tune = {},
             const std::function<void(SimpleEnemyController&)>& tuneController = {}) {
    engine::GameObject* go = engine::GameObject::Create("Zombie");
    go->SetActive(false);
    go->transform().SetPosition({0, 0, z});
    auto* e = go->AddComponent<SimpleEnemyController>();
    e->ZombieType = EFieldObject::Man;
    e->Health = 100;
    e->ActivateDistance = 100;
    e->MoveDistance = 5;
    e->MoveDistanceZMultiplier = 2;
    e->StartAttackingDistance = 2;
    e->HitDistance = 2.5f;
    e->BaseMoveSpeeds = {1.5f, 3.0f, 2.0f};
    e->AllowAggressiveMode = false;
    if (tuneController) tuneController(*e);
    engine::GameObject* view = engine::GameObject::Create("View");
    view->transform().SetParent(&go->transform(), false);
    for (const char* part : {"Head", "ArmL", "ArmR", "Voice"})
      engine::GameObject::Create(part)->transform().SetParent(&view->transform(), false);
    view->transform().Find("Voice")->gameObject().AddComponent<engine::AudioSource>();
    view->AddComponent<engine::AudioSource>();
    auto* animator = view->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::FromJson(nlohmann::json::parse(kController)));
    auto* fx = view->AddComponent<AvatarFX>();
    fx->HeadLimb.LimbTransform = "Head";
    fx->BodyLimb.LimbTransform = ".";
    auto* v = view->AddComponent<EnemyAppearanceView>();
    v->listAnims = std::move(anims);
    v->StateDependencySource.Set(
        view->transform().Find("Voice")->gameObject().GetComponent<engine::AudioSource>());
    if (tune) tune(*v);
    go->SetActive(true);
    world.Frames(1);
    return {e, v, animator};
  }
  void Seconds(float s) { world.Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Wakes the enemy and waits until it moves (the wake-up clip ends by its own event).
  void ToMove(Enemy& en) {
    en.controller->WakeUpImmediate();
    for (int i = 0; i < 120 && en.controller->State() != S::Move; ++i) world.Frames(1);
    ASSERT_EQ(en.controller->State(), S::Move);
  }

  gametest::FakeEnemyRun run;
  enginetest::HeadlessWorld world{[](engine::Scene&) {}};
};

// Each life fixes its move variant (Move1..Move3 by the controller's index) and its speeds; two enemies
// reset one after the other get opposite mirrors, and the animator plays the mirrored clip for one.
TEST_F(AppearanceTest, TriggersByStateAndVariantSpeedsAndMirrorPerLife) {
  run.player = {0, 0, 0};
  struct Case {
    int moveIndex;  // 1-based, as the controller's override
    const char* trigger;
  } cases[] = {{1, "Move1"}, {2, "Move2"}, {3, "Move3"}};
  std::vector<bool> mirrors;
  for (const Case& c : cases) {
    Enemy en = Make(30,
                    {Anim(S::Wait), Anim(S::Idle), Anim(S::WakeUp), Anim(S::Move, 3), Anim(S::Attack, 2),
                     Anim(S::Hit), Anim(S::Dead)},
                    {}, [&](SimpleEnemyController& e) { e.OverridedMoveAnimIndex = c.moveIndex; });
    ToMove(en);
    EXPECT_EQ(en.view->LastTrigger(), c.trigger);
    EXPECT_TRUE(en.view->IsProceed(S::Move));
    EXPECT_EQ(en.animator->currentStateName(), c.trigger);
    EXPECT_NEAR(en.animator->GetFloat("MoveSpeedMultiplier"), en.controller->MoveSpeed(), 1e-5f);
    EXPECT_GE(en.animator->GetFloat("CommonSpeedMultiplier"), 0.9f);
    EXPECT_LE(en.animator->GetFloat("CommonSpeedMultiplier"), 1.15f);
    mirrors.push_back(en.animator->GetBool("Mirror"));
    EXPECT_EQ(en.animator->isMirrored(), mirrors.back()) << "the move plays mirrored when the life is";
  }
  EXPECT_NE(mirrors[0], mirrors[1]);
  EXPECT_NE(mirrors[1], mirrors[2]);
  // A fixed index outside the three variants has no trigger: logged, nothing fired.
  Enemy en = Make(30, {Anim(S::Idle), Anim(S::Attack, 2)});
  en.view->SetNonRandomIndex(S::Attack, 3);
  const std::string before = en.view->LastTrigger();
  en.view->CallTransition(S::Attack);
  EXPECT_EQ(en.view->LastTrigger(), before);
  en.view->SetNonRandomIndex(S::Attack, 1);
  en.view->CallTransition(S::Attack);
  EXPECT_EQ(en.view->LastTrigger(), "Attack2");
}

// The animation moments come from the clips: the wake-up ends by its event, an attack bites at its hit
// moment, a flinch ends by its event; without WakeUp or Hit entries those states end at once, with or
// without a Hit state in the animator.
TEST_F(AppearanceTest, ClipEventsDriveTheEnemyAndMissingHitOrWakeUpNeverFreeze) {
  run.player = {0, 0, 0};
  struct Case {
    bool wakeUp, hit;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    std::vector<ZombieAnim> anims = {Anim(S::Wait), Anim(S::Idle), Anim(S::Move, 3), Anim(S::Attack, 2),
                                     Anim(S::Dead)};
    if (c.wakeUp) anims.push_back(Anim(S::WakeUp));
    if (c.hit) anims.push_back(Anim(S::Hit));
    Enemy en = Make(6, anims);
    en.controller->WakeUpImmediate();
    world.Frames(3);
    if (c.wakeUp) {
      EXPECT_EQ(en.controller->State(), S::WakeUp) << "waits for its clip";
      Seconds(0.6f);
    }
    EXPECT_EQ(en.controller->State(), S::Move) << c.wakeUp << c.hit;
    WeaponHit shot;
    shot.Damage = 5;
    shot.WeaponType = EWeaponType::Pistol;
    en.controller->ApplyWeaponDamage(shot);
    if (c.hit) {
      EXPECT_EQ(en.controller->State(), S::Hit);
      Seconds(0.4f);
    }
    EXPECT_EQ(en.controller->State(), S::Move) << "the flinch is over: " << c.wakeUp << c.hit;
    for (int i = 0; i < 600 && run.bites.empty(); ++i) world.Frames(1);
    EXPECT_FALSE(run.bites.empty()) << "the attack clip's hit moment bites";
    en.controller->gameObject().SetActive(false);
  }
}

// State voices: a looping one plays again after every pause while the state lasts, a single one once;
// none outside a run, none beyond hearing; a voice that needs the head stops once the head is blown off
// during its loop, and tagged and destroyed-part sounds play on the view's source.
TEST_F(AppearanceTest, SoundsByStateTagAndDestroyedPart) {
  run.player = {0, 0, 0};
  auto sounds = [](EnemyAppearanceView& v) {
    EnemyAnimRandomSound wait;
    wait.OnState = S::Idle;
    wait.Sound = Clip(0.2f);
    wait.RandomPause = {0.3f, 0.3f};
    EnemyAnimRandomSound move;
    move.OnState = S::Move;
    move.Sound = Clip(0.5f);
    move.Loop = true;
    move.HeadNeeded = true;
    move.RandomPause = {0.5f, 0.5f};
    v.StateDependencySounds = {wait, move};
    EnemyAnimSound attack;
    attack.Tag = "Attack";
    attack.Sound = Clip(0.1f);
    attack.Sound->allowMultySound = true;
    attack.HeadNeeded = true;
    EnemyAnimSound bite;
    bite.Tag = "Bite";
    bite.Sound = Clip(0.1f);
    bite.Sound->allowMultySound = true;
    v.ZombieAnimSounds = {attack, bite};
    EnemyDamageSound head;
    head.Defect = EEnemyDefect::Head;
    head.Sound = Clip(0.1f);
    head.Sound->allowMultySound = true;
    v.DamageDependencySounds = {head};
  };
  std::vector<ZombieAnim> anims = {Anim(S::Wait),      Anim(S::Idle), Anim(S::WakeUp), Anim(S::Move, 3),
                                   Anim(S::Attack, 2), Anim(S::Hit),  Anim(S::Dead)};
  // Standing idle: the single voice plays once, after its pause.
  Enemy en = Make(20, anims, sounds);
  ASSERT_EQ(en.controller->State(), S::Idle);
  Seconds(0.2f);
  EXPECT_EQ(en.view->SoundsPlayed(), 0) << "still in the pause";
  Seconds(2.0f);
  EXPECT_EQ(en.view->SoundsPlayed(), 1);

  // Moving: 0.5 s pause + 0.5 s voice per pass -> about one play a second.
  ToMove(en);
  const int atMove = en.view->SoundsPlayed();
  Seconds(3.1f);
  const int passes = en.view->SoundsPlayed() - atMove;
  EXPECT_GE(passes, 2);
  EXPECT_LE(passes, 4);
  // Tags and parts.
  en.view->PlaySoundEffectByTag("Attack");
  en.view->PlaySoundEffectByTag("Bite");
  en.view->PlaySoundEffectByTag("Unknown");
  EXPECT_EQ(en.view->SoundsPlayed() - atMove - passes, 2);
  // The head goes mid-loop: the next pass is silent, and so are tags that need the head.
  en.controller->Avatar()->SetLimbHeadOff();
  en.view->HandlerDestroyedPart(EEnemyDefect::Head);
  en.view->HandlerDestroyedPart(EEnemyDefect::Arm);  // no sound for arms here
  const int headless = en.view->SoundsPlayed();
  EXPECT_EQ(headless, atMove + passes + 3);
  Seconds(3.0f);
  en.view->PlaySoundEffectByTag("Attack");
  en.view->PlaySoundEffectByTag("Bite");
  EXPECT_EQ(en.view->SoundsPlayed(), headless + 1) << "only the bite, which needs no head";

  // Outside a run, or beyond hearing, nothing plays.
  struct Case {
    bool inProgress;
    float z;
    bool heard;
  } cases[] = {{true, 20, true}, {false, 20, false}, {true, 45, false}};
  for (const Case& c : cases) {
    run.inProgress = c.inProgress;
    Enemy other = Make(c.z, anims, sounds);
    Seconds(1.0f);
    other.view->PlaySoundEffectByTag("Bite");
    other.view->HandlerDestroyedPart(EEnemyDefect::Head);
    EXPECT_EQ(other.view->SoundsPlayed() > 0, c.heard) << c.inProgress << " " << c.z;
    if (c.heard) EXPECT_EQ(other.view->SoundsPlayed(), 3);
    other.controller->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace game
