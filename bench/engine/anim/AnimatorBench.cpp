// 100 animated figures (the zombie controller and figure clips) for 1,000 frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
using namespace engine;

// The loop calls Tick directly and runs no engine frame, so the time is that of the animators
// alone: 100 x 1000 = 100,000 ticks per iteration.
void BM_Animators100x1000Frames(benchmark::State& state) {
  auto eng = std::make_unique<Engine>(EngineConfig{});
  SceneManager::RegisterBuilder("Bench", [](Scene&) {});
  SceneManager::LoadScene("Bench");
  eng->Frame();
  auto controller = AnimatorController::Load("Animations/Controllers/Zombie");
  std::vector<Animator*> animators;
  for (int i = 0; i < 100; ++i) {
    auto* go = GameObject::Create("Zombie");
    for (const char* part : {"Head", "Torso", "ArmL", "ArmR", "LegL", "LegR"})
      GameObject::Create(part)->transform().SetParent(&go->transform(), false);
    auto* a = go->AddComponent<Animator>();
    a->SetController(controller);
    animators.push_back(a);
  }
  const char* triggers[] = {"Move1", "Move2", "Attack1", "Hit1", "Move3"};
  for (auto _ : state) {
    for (int f = 0; f < 1000; ++f) {
      // Every 120 frames, two seconds at 1/60, each figure gets a new trigger. Adding i spreads
      // the five triggers evenly, 20 figures each, and f / 120 moves each figure on to the next:
      // at f = 240, figure 4 gets (4 + 2) % 5 = 1, "Move2".
      if (f % 120 == 0)
        for (int i = 0; i < 100; ++i) animators[i]->SetTrigger(triggers[(i + f / 120) % 5]);
      for (auto* a : animators) a->Tick(1.0f / 60);
    }
  }
  state.SetLabel("100 animators x 1000 frames per iteration");
}
BENCHMARK(BM_Animators100x1000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
