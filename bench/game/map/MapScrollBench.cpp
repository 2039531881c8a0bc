// Scrolling the mission map one screen width per frame, its cards made as they come into view: one
// frame (move, lay out the interface, run the frame) per item, over sweeps from the first mission
// to the last on a fresh set of cards; beside the bare work: the same frames with the spawner off
// and the same cards instantiated and filled directly on their spots, from a list worked out
// beforehand.
#include <benchmark/benchmark.h>

#include <set>
#include <vector>

#include "bench/Baseline.h"
#include "core/gist/GistTree.h"
#include "core/lang/LangConverter.h"
#include "engine/base/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/Registration.h"
#include "game/map/MapRules.h"
#include "game/map/MissionCardContext.h"
#include "game/map/MissionMapGist.h"
#include "game/map/MissionsButtonsSpawner.h"
#include "game/screens/GistTemplateMap.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/game/map/MapSceneSupport.h"

namespace {

class BenchMenuRoot : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<BenchMenuRoot>&) {}
};

void BM_MapScrollScreenPerFrame(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  game::RegisterAll();
  core::LangConverter::LocalizeFunc() = [](const std::string& key) { return key; };
  core::RegisterGist<BenchMenuRoot>("BenchMenuRoot");
  std::map<std::string, core::GistBranch> scopes;
  scopes.emplace("Menu",
                 core::State(engine::meta::ShortTypeName(typeid(BenchMenuRoot)),
                             {core::State("MissionMapGist", {core::Addon("MissionBriefDialogGist")})}));
  core::GistTree::SetCurrent(std::make_shared<core::GistTree>(game::GistTemplateMap::Map(), scopes));
  BenchMenuRoot* root = nullptr;
  enginetest::HeadlessWorld world(
      [&](engine::Scene& scene) { root = maptest::AddScreensOnCanvas<BenchMenuRoot>(scene); });
  core::GistTree::Current()->SetGameState("Menu");
  auto* map = root->Gist<game::MissionMapGist>();
  root->SwitchSubState(map);
  auto frame = [&] {
    engine::Canvas::ForceUpdateCanvases();
    world.Frames(1);
  };
  frame();
  game::MissionsButtonsSpawner& spawner = *map->Spawner();
  const float view = map->ViewWidth();
  const float minX = view - map->_content->sizeDelta.x;
  // The sweep: the scroll of each frame, and (for the bare work) the spots that get their card then.
  std::vector<float> sweep;
  for (float x = 0; x > minX - view; x -= view) sweep.push_back(x);
  std::vector<std::vector<int>> newSpots(sweep.size());
  {
    std::set<int> made;
    for (size_t k = 0; k < sweep.size(); ++k)
      for (int i = 0; i < map->SpotCount(); ++i)
        if (!made.count(i) && game::MapRules::WantsCard(i, map->SpotPosition(i).x, sweep[k], view, 0)) {
          made.insert(i);
          newSpots[k].push_back(i);
        }
  }
  size_t k = 0;
  std::vector<engine::GameObject*> bareCards;
  // Past the last mission both start again from the first, with no card on the map.
  auto restart = [&] {
    spawner.Clear();
    for (engine::GameObject* c : bareCards) engine::Destroy(c);
    bareCards.clear();
    k = 0;
  };
  auto scrolled = [&] {
    if (k == sweep.size()) restart();
    map->SetPosition({sweep[k++], 0});
    frame();
  };
  auto bare = [&] {
    if (k == sweep.size()) restart();
    map->SetPosition({sweep[k], 0});
    for (int i : newSpots[k]) {
      engine::GameObject* go = engine::Templates::Instantiate(game::MissionsButtonsSpawner::kCardTemplate,
                                                              spawner.transform().GetChild(i));
      go->GetComponent<game::MissionCardContext>()->Init(i + 1);
      bareCards.push_back(go);
    }
    ++k;
    frame();
  };
  for (auto _ : state) scrolled();
  restart();
  spawner.SetEnabled(false);
  const auto c = bench::Compare(
      [&] {
        spawner.SetEnabled(true);
        scrolled();
        spawner.SetEnabled(false);
      },
      bare, 1, 5, 0.3);
  bench::Report(state, c);
  state.counters["frames_per_sweep"] = static_cast<double>(sweep.size());
  state.counters["cards"] = map->SpotCount();
  core::GistTree::SetCurrent(nullptr);
}
BENCHMARK(BM_MapScrollScreenPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
