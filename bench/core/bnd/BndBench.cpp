// A full heads-up display's bindings updated in one frame: 16 values change (8 counters shown as
// texts, 8 bars shown as fills), each redrawing its control through its binding, beside the bare
// work (the same 16 texts and fills written directly by code).
#include <benchmark/benchmark.h>

#include "bench/Baseline.h"
#include "core/bnd/BndComponents.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/InvariantText.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

// Holds the sixteen values the controls are bound to. The jets are separate members so that
// Describe can give each its own name, while the two pointer arrays let the benchmark reach them
// by index.
class Hud : public engine::Component, public core::IBndTarget {
 public:
  core::IntJet C0, C1, C2, C3, C4, C5, C6, C7;
  core::FloatJet B0, B1, B2, B3, B4, B5, B6, B7;
  // Entry i must point to the member described as "C" plus i, and Bars likewise for "B", or text i
  // would show a different counter from the one the bare run writes. The pointers refer to this
  // object's own members, so a copied Hud would still point into the original.
  core::IntJet* Counts[8] = {&C0, &C1, &C2, &C3, &C4, &C5, &C6, &C7};
  core::FloatJet* Bars[8] = {&B0, &B1, &B2, &B3, &B4, &B5, &B6, &B7};
  static void Describe(engine::meta::Members<Hud>& m) {
    m.Field("C0", &Hud::C0), m.Field("C1", &Hud::C1), m.Field("C2", &Hud::C2), m.Field("C3", &Hud::C3);
    m.Field("C4", &Hud::C4), m.Field("C5", &Hud::C5), m.Field("C6", &Hud::C6), m.Field("C7", &Hud::C7);
    m.Field("B0", &Hud::B0), m.Field("B1", &Hud::B1), m.Field("B2", &Hud::B2), m.Field("B3", &Hud::B3);
    m.Field("B4", &Hud::B4), m.Field("B5", &Hud::B5), m.Field("B6", &Hud::B6), m.Field("B7", &Hud::B7);
  }
};

void BM_HudBindingsPerFrame(benchmark::State& state) {
  core::RegisterBndFields<Hud>();
  Hud* hud = nullptr;
  std::vector<engine::Text*> texts;
  std::vector<engine::Image*> fills;
  enginetest::HeadlessWorld world([&](engine::Scene& scene) {
    auto* root = engine::GameObject::Create("Hud", &scene);
    hud = root->AddComponent<Hud>();
    for (int i = 0; i < 8; ++i) {
      auto* t = engine::GameObject::Create("Text" + std::to_string(i), &scene);
      t->transform().SetParent(&root->transform());
      texts.push_back(t->AddComponent<engine::Text>());
      auto* b = t->AddComponent<core::BndTextMulti>();
      // The binding is given its value by name, so this must match a name in Hud::Describe: i = 3
      // gives "C3".
      b->_propNames = {"C" + std::to_string(i)};
      b->Format = "x {0}";
      auto* f = engine::GameObject::Create("Fill" + std::to_string(i), &scene);
      f->transform().SetParent(&root->transform());
      fills.push_back(f->AddComponent<engine::Image>());
      f->AddComponent<core::BndImageFill>()->_propName = "B" + std::to_string(i);
    }
  });
  world.Frames(1);
  int frame = 0;
  // Each call moves all sixteen values on by one, so no Set meets an unchanged value, which would
  // notify nobody. The bars wrap without repeating: for i = 0, frame 99 gives 99 and frame 100
  // gives 0.
  auto bound = [&] {
    ++frame;
    for (int i = 0; i < 8; ++i) {
      hud->Counts[i]->Set(frame + i);
      hud->Bars[i]->Set(static_cast<float>((frame + i) % 100));
    }
  };
  int bareFrame = 0;
  auto bare = [&] {
    ++bareFrame;
    for (int i = 0; i < 8; ++i) {
      texts[i]->text = "x " + core::ToInvariantText(bareFrame + i);
      fills[i]->fillAmount = static_cast<float>((bareFrame + i) % 100) / 100.0f;
    }
  };
  for (auto _ : state) bound();
  // Sixteen items per call, eight texts and eight fills, so both times are per control.
  bench::Report(state, bench::Compare(bound, bare, 16));
  state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_HudBindingsPerFrame);

}  // namespace
