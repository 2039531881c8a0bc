// The run screens as shipped: the heads-up display's template with all its bindings updated in one
// frame, and the run scope's screens built from their templates through the screen tree; each beside
// its bare work (the same controls written by code; the same templates instantiated directly).
#include <benchmark/benchmark.h>

#include "bench/Baseline.h"
#include "core/gist/GistTree.h"
#include "core/jet/InvariantText.h"
#include "engine/base/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/Registration.h"
#include "game/screens/GistTemplateMap.h"
#include "game/screens/RunGist.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

// The values a busy frame of a run changes: health and armour, the magazine and the reserve, kills,
// metres, grenades, danger, the task's count and progress.
constexpr int kValues = 10;

void BM_ShippedHudBindingsPerFrame(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  game::RegisterAll();
  game::RunGist* hud = nullptr;
  std::vector<engine::Text*> texts;
  std::vector<engine::Image*> images;
  enginetest::HeadlessWorld world([&](engine::Scene&) {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Canvas");
    engine::GameObject* go = engine::Templates::Instantiate("Gists/RunScene/RunGist", &canvas->transform());
    hud = go ? go->GetComponent<game::RunGist>() : nullptr;
  });
  if (!hud) {
    state.SkipWithError("no heads-up display template");
    return;
  }
  hud->SetViewVisibility(true);
  hud->NeededNCount.Set(50);
  world.Frames(2);  // the bindings start
  for (auto* t : hud->gameObject().GetComponentsInChildren<engine::Text>(true)) texts.push_back(t);
  for (auto* i : hud->gameObject().GetComponentsInChildren<engine::Image>(true)) images.push_back(i);
  int frame = 0;
  auto bound = [&] {
    ++frame;
    hud->SetHealth(static_cast<float>(frame % 100), static_cast<float>((frame * 3) % 100));
    hud->SetAmmo(frame % 30, 90 - frame % 60);
    hud->KilledCount.Set(frame);
    hud->DistanceCount.Set(frame * 2);
    hud->SetGrenadeAmmo(frame % 4);
    hud->DangerIndicator.Set(static_cast<float>(frame % 10) / 10.0f);
    hud->UpdatedNMission(static_cast<float>(frame % 50));
  };
  int bareFrame = 0;
  auto bare = [&] {
    ++bareFrame;
    // The same number of controls rewritten by code: texts of the numbers and fills of the bars.
    for (int i = 0; i < kValues / 2 && i < static_cast<int>(texts.size()); ++i)
      texts[i]->text = core::ToInvariantText(bareFrame + i) + " / 30";
    for (int i = 0; i < kValues / 2 && i < static_cast<int>(images.size()); ++i)
      images[i]->fillAmount = static_cast<float>((bareFrame + i) % 100) / 100.0f;
  };
  for (auto _ : state) bound();
  bench::Report(state, bench::Compare(bound, bare, kValues));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ShippedHudBindingsPerFrame);

class BenchRunRoot : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<BenchRunRoot>&) {}
};

void BM_BuildShippedRunScopeScreens(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  game::RegisterAll();
  core::RegisterGist<BenchRunRoot>("BenchRunRoot");
  const std::vector<std::string> types = {"GameIntroGist", "RunGist",     "PauseGist", "FinishGist",
                                          "NewMeetGist",   "DevGameGist", "MsgGist",   "StrobberGist"};
  std::vector<core::GistBranch> children;
  for (const auto& t : types) children.push_back(core::State(t));
  std::map<std::string, core::GistBranch> scopes;
  scopes.emplace("Run", core::State(engine::meta::ShortTypeName(typeid(BenchRunRoot)), children));
  core::GistTree::SetCurrent(std::make_shared<core::GistTree>(game::GistTemplateMap::Map(), scopes));
  core::BaseGist* root = nullptr;
  enginetest::HeadlessWorld world([&](engine::Scene&) {
    engine::Canvas* canvas = engine::Ui::CreateCanvas("Canvas");
    auto* go = engine::GameObject::Create("Screens");
    go->transform().SetParent(&canvas->transform());
    root = go->AddComponent<BenchRunRoot>();
  });
  core::GistTree::Current()->SetGameState("Run");
  auto clear = [&] {
    for (engine::Transform* child : root->transform().children()) engine::Destroy(&child->gameObject());
    world.Frames(1);
  };
  auto built = [&] {
    for (const std::string& t : types) benchmark::DoNotOptimize(root->Gist(t));
    clear();
  };
  auto bare = [&] {
    for (const std::string& t : types)
      benchmark::DoNotOptimize(
          engine::Templates::Instantiate(game::GistTemplateMap::Map().at(t), &root->transform()));
    clear();
  };
  for (auto _ : state) built();
  bench::Report(state, bench::Compare(built, bare, static_cast<double>(types.size()), 5, 0.1));
  state.SetItemsProcessed(state.iterations() * static_cast<long>(types.size()));
  core::GistTree::SetCurrent(nullptr);
}
BENCHMARK(BM_BuildShippedRunScopeScreens);

}  // namespace
