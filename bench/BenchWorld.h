#pragma once
// A headless engine for benchmarks that need scene objects: started once per program with the scene
// `build` fills, and kept for the whole run.
#include <functional>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace bench {

inline engine::Engine& HeadlessEngine(std::function<void(engine::Scene&)> build = {}) {
  static engine::Engine* engine = [&] {
    engine::SceneManager::RegisterBuilder("Bench", [build](engine::Scene& scene) {
      if (build) build(scene);
    });
    engine::EngineConfig c;
    c.firstScene = "Bench";
    auto* e = new engine::Engine(c);
    e->Frame();
    return e;
  }();
  return *engine;
}

}  // namespace bench
