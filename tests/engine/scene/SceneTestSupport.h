#pragma once
// A headless engine with a scene built by the test, stepped frame by frame on a virtual clock.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace enginetest {

// Records the hooks a component receives, with the frame number.
struct Journal {
  std::vector<std::string> entries;
  void Add(const std::string& s) { entries.push_back(s); }
  bool Has(const std::string& s) const {
    for (auto& e : entries)
      if (e == s) return true;
    return false;
  }
  int Count(const std::string& s) const {
    int n = 0;
    for (auto& e : entries) n += e == s;
    return n;
  }
};

class Probe : public engine::Component {
 public:
  Journal* journal = nullptr;
  std::string tag = "p";
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationQuit() override { Log("Quit"); }

 private:
  void Log(const char* what) {
    if (journal) journal->Add(tag + ":" + what);
  }
};

// Starts an engine whose first scene is built by `build`, and runs the first frame (which builds it).
struct HeadlessWorld {
  engine::Engine engine;
  explicit HeadlessWorld(std::function<void(engine::Scene&)> build, double frameTime = 1.0 / 60.0)
      : engine(Config(std::move(build), frameTime)) {
    engine.Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  static engine::EngineConfig Config(std::function<void(engine::Scene&)> build, double frameTime) {
    engine::SceneManager::RegisterBuilder("Test", std::move(build));
    engine::EngineConfig c;
    c.firstScene = "Test";
    c.frameTime = frameTime;
    return c;
  }
};

}  // namespace enginetest
