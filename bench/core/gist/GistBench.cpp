// Building a run scope's screens on demand: six screens (each a template with a "Root" and a dozen
// controls) asked for through the screen tree, created, initialised and hidden, then removed with
// their scene objects; beside the bare work (the same six templates instantiated directly).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/Baseline.h"
#include "core/gist/BaseGist.h"
#include "core/gist/GistTree.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

// N is not used inside the class; it makes each instantiation a distinct type, with its own type
// name to register and to look up in the tree.
template <int N>
class BenchGist : public core::StateGist {
 public:
  static void Describe(engine::meta::Members<BenchGist>&) {}
};

const char* kNames[6] = {"BenchGistA", "BenchGistB", "BenchGistC", "BenchGistD", "BenchGistE", "BenchGistF"};

// Name i belongs to BenchGist<i>, in the same order as kNames and the types array below. The root
// takes 9, outside 0 to 5, so it cannot coincide with a screen.
void RegisterAll() {
  core::RegisterGist<BenchGist<0>>("BenchGistA");
  core::RegisterGist<BenchGist<1>>("BenchGistB");
  core::RegisterGist<BenchGist<2>>("BenchGistC");
  core::RegisterGist<BenchGist<3>>("BenchGistD");
  core::RegisterGist<BenchGist<4>>("BenchGistE");
  core::RegisterGist<BenchGist<5>>("BenchGistF");
  core::RegisterGist<BenchGist<9>>("BenchRoot");
}

// The library may call this function several times while it settles the iteration count, so the
// templates, tree and world are set up again on each call.
void BM_BuildRunScopeScreens(benchmark::State& state) {
  RegisterAll();
  std::map<std::string, std::string> paths;
  std::vector<core::GistBranch> children;
  const std::string types[6] = {
      engine::meta::ShortTypeName(typeid(BenchGist<0>)), engine::meta::ShortTypeName(typeid(BenchGist<1>)),
      engine::meta::ShortTypeName(typeid(BenchGist<2>)), engine::meta::ShortTypeName(typeid(BenchGist<3>)),
      engine::meta::ShortTypeName(typeid(BenchGist<4>)), engine::meta::ShortTypeName(typeid(BenchGist<5>))};
  for (int i = 0; i < 6; ++i) {
    nlohmann::json controls = nlohmann::json::array();
    for (int c = 0; c < 12; ++c) controls.push_back({{"name", "Control" + std::to_string(c)}});
    const std::string path = std::string("Bench/Gists/") + kNames[i];
    // Two names meet here: the template's component uses the registered name, such as
    // "BenchGistA", while the tree finds the path by the C++ type name in types[i]. The extra
    // brace level around the component matters, since it makes a JSON array holding one object;
    // one level fewer would give a plain object.
    engine::Templates::RegisterTemplate(
        path, nlohmann::json{{"name", kNames[i]},
                             {"components", {{{"type", kNames[i]}}}},
                             {"children", {{{"name", "Root"}, {"children", controls}}}}});
    paths[types[i]] = path;
    children.push_back(core::State(types[i]));
  }
  std::map<std::string, core::GistBranch> scopes;
  scopes.emplace("Run", core::State(engine::meta::ShortTypeName(typeid(BenchGist<9>)), children));
  core::GistTree::SetCurrent(std::make_shared<core::GistTree>(paths, scopes));
  core::BaseGist* root = nullptr;
  enginetest::HeadlessWorld world([&](engine::Scene& scene) {
    root = engine::GameObject::Create("Screens", &scene)->AddComponent<BenchGist<9>>();
  });
  core::GistTree::Current()->SetGameState("Run");
  // Both paths end with this, so their times cover removal and one whole world frame as well as
  // creation, and each pass starts again from a root without screens.
  auto clear = [&] {
    for (engine::Transform* child : root->transform().children()) engine::Destroy(&child->gameObject());
    world.Frames(1);
  };
  auto built = [&] {
    for (const std::string& t : types) benchmark::DoNotOptimize(root->Gist(t));
    clear();
  };
  auto bare = [&] {
    for (int i = 0; i < 6; ++i)
      benchmark::DoNotOptimize(engine::Templates::Instantiate(paths[types[i]], &root->transform()));
    clear();
  };
  for (auto _ : state) built();
  // Six screens per call, five rounds of about 0.05 s. A round makes at least 64 calls, so it can
  // run well past that time.
  bench::Report(state, bench::Compare(built, bare, 6, 5, 0.05));
  state.SetItemsProcessed(state.iterations() * 6);
  // The current tree is global, so it is dropped here rather than left for the benchmarks that
  // follow.
  core::GistTree::SetCurrent(nullptr);
}
BENCHMARK(BM_BuildRunScopeScreens);

}  // namespace
