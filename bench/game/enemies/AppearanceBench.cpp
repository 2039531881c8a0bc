// 100 animated enemies, one frame: every enemy's animator advances its state machine and poses the
// figure's limbs from its kind's clips (mirrored for every other life), and every two seconds each
// enemy's view turns a state change into a trigger (staggered, so about one a frame) and restarts its
// state voice; beside the same posing done plainly (each bound curve of the current clip evaluated and
// written straight to its limb).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "bench/Baseline.h"
#include "bench/BenchWorld.h"
#include "bench/game/enemies/BenchEnemyRun.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/enemies/EnemyAppearanceView.h"
#include "game/enemies/EnemyRun.h"
#include "game/enemies/ZombieKindFigure.h"

namespace {

// Handles to one enemy's parts, none of them owned: the view takes the triggers, the animator is
// ticked, and the controller leads back to the root object for the teardown.
struct Enemy {
  game::SimpleEnemyController* controller;
  game::EnemyAppearanceView* view;
  engine::Animator* animator;
};

// Fills in the state and its variant count alone; the other fields keep their defaults.
game::ZombieAnim Anim(game::EEnemyState s, int variants = 1) {
  game::ZombieAnim a;
  a.State = s;
  a.NumberOfVariants = variants;
  return a;
}

void BM_Appearance100EnemiesFrame(benchmark::State& state) {
  bench::HeadlessEngine();
  bench::BenchEnemyRun run;

  // Walkers, fat ones and dogs: three rigs, three controllers.
  const char* controllers[] = {"Animations/Controllers/Zombie", "Animations/Controllers/ZombieFat",
                               "Animations/Controllers/ZombieDog"};
  game::SoundEffect growl;
  growl.clips.push_back(
      {"growl", engine::AudioClip::FromSamples("growl", 1, 8000, std::vector<int16_t>(8000, 0))});
  std::vector<Enemy> enemies;
  for (int i = 0; i < 100; ++i) {
    // Kinds alternate by index: 34 enemies of kind 0, 33 each of kinds 1 and 2.
    const int kind = i % 3;
    auto* go = engine::GameObject::Create("Zombie");
    // Kept inactive until the view, animator and state list are in place, so activation meets a
    // complete enemy.
    go->SetActive(false);
    // Ten columns, x from -5 to 4, and z from 10 to 39.7: far inside the 1000 set below for both
    // distances from the player at the origin.
    go->transform().SetPosition({-5.0f + (i % 10), 0, 10.0f + i * 0.3f});
    auto* e = go->AddComponent<game::SimpleEnemyController>();
    e->ActivateDistance = 1000;
    e->MoveDistance = 1000;
    e->BaseMoveSpeeds = {1.5f, 2.5f};
    auto* view = engine::GameObject::Create("View");
    view->transform().SetParent(&go->transform(), false);
    game::ZombieKindArgs args;
    args.quadruped = kind == 2;
    args.bulk = kind == 1 ? 1.75f : 1.0f;
    args.Height = kind == 2 ? 0.7f : 1.8f;
    game::BuildZombieKind(*view, args);
    auto* voice = engine::GameObject::Create("Voice");
    voice->transform().SetParent(&view->transform(), false);
    auto* animator = view->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Load(controllers[kind]));
    auto* v = view->AddComponent<game::EnemyAppearanceView>();
    v->listAnims = {Anim(game::EEnemyState::Wait),      Anim(game::EEnemyState::Idle),
                    Anim(game::EEnemyState::WakeUp),    Anim(game::EEnemyState::Move, 2),
                    Anim(game::EEnemyState::Attack, 2), Anim(game::EEnemyState::Hit),
                    Anim(game::EEnemyState::Dead, 2)};
    v->StateDependencySource.Set(voice->AddComponent<engine::AudioSource>());
    game::EnemyAnimRandomSound moveVoice;
    moveVoice.OnState = game::EEnemyState::Move;
    moveVoice.Sound = growl;
    moveVoice.Loop = true;
    moveVoice.RandomPause = {2, 6};
    v->StateDependencySounds = {moveVoice};
    go->SetActive(true);
    e->Start();
    e->FixedUpdate();  // Wait -> Idle
    e->FixedUpdate();  // Idle -> WakeUp
    e->WakeUpEnd();    // -> Move
    enemies.push_back({e, v, animator});
  }
  const float dt = 1.0f / 60.0f;
  long frame = 0;
  auto path = [&] {
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      Enemy& en = enemies[i];
      // Since 7 and 120 share no factor, the 100 offsets differ modulo 120 and at most one enemy
      // triggers in a frame. Enemy 0 fires at frames 0, 120, ..., enemy 1 at 113, 233, .... The
      // quotient grows by one between an enemy's turns, so Attack and Move alternate: enemy 1 gets
      // Move at 113, then Attack at 233.
      if ((frame + static_cast<long>(i) * 7) % 120 == 0)
        en.view->CallTransition(((frame / 120) + static_cast<long>(i)) % 2 == 0 ? game::EEnemyState::Attack
                                                                                : game::EEnemyState::Move);
      en.animator->Tick(dt);
    }
    ++frame;
  };

  // The bare posing: each enemy's current clip, its curves evaluated and written to resolved limbs.
  struct Bound {
    engine::Transform* t;
    int channel;
    // Points into the clip's bindings; the shared clip held in Plain keeps it valid, also when the
    // Plain is moved into the vector.
    const engine::AnimationCurve* curve;
  };
  struct Plain {
    std::shared_ptr<const engine::AnimationClip> clip;
    std::vector<Bound> bound;
    float time = 0;
  };
  std::vector<Plain> plain;
  for (Enemy& en : enemies) {
    Plain p;
    const auto* ac = en.animator->controller();
    // The state index is used as it comes, so all three controllers need a state named Move1 with
    // a clip.
    p.clip = ac->states[static_cast<std::size_t>(ac->FindState("Move1"))].clip;
    for (const auto& b : p.clip->bindings)
      if (engine::Transform* t = en.animator->transform().Find(b.path))
        p.bound.push_back({t, b.channel, &b.curve});
    plain.push_back(std::move(p));
  }
  auto bare = [&] {
    for (Plain& p : plain) {
      // Advances 0.025 s of clip time a frame (1/60 * 1.5).
      p.time += dt * 1.5f;
      const float t = p.clip->WrapTime(p.time);
      for (const Bound& b : p.bound) {
        const float v = b.curve->Evaluate(t);
        // Channels 0 to 2 are position x, y, z and 3 to 5 the Euler angles; channel 4 gives axis
        // 1, the y angle. Higher channels are evaluated but not written.
        const int axis = b.channel % 3;
        if (b.channel < 3) {
          // A curve drives a single axis, so the other two are read back and kept.
          glm::vec3 pos = b.t->localPosition();
          pos[axis] = v;
          b.t->SetLocalPosition(pos);
        } else if (b.channel < 6) {
          glm::vec3 e = b.t->localEulerAngles();
          e[axis] = v;
          b.t->SetLocalEulerAngles(e);
        }
      }
    }
  };
  for (auto _ : state) path();
  // Both closures write to the same limbs, and path goes on from the frame count the timed loop
  // reached.
  bench::Report(state, bench::Compare(path, bare));

  // The view and voice hang under the controller's object, so destroying that root covers them;
  // the frame after it runs while the bench run is still set.
  for (Enemy& en : enemies) engine::Destroy(&en.controller->gameObject());
  bench::HeadlessEngine().Frame();
}
BENCHMARK(BM_Appearance100EnemiesFrame);

}  // namespace
