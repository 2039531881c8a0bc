/*
 * Holds the active and the persistent scene and replaces the active one in steps. LoadScene only
 * records the request, ProcessPendingUnload destroys the old scene, and ProcessPendingLoad builds
 * the new one. A load does not begin while an unload is still requested, so the old scene is gone
 * before the new one is made.
 */
#include "engine/scene/Scene.h"

#include <map>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/base/Time.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Templates.h"

namespace engine {

namespace {
struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  std::string pending;
  bool unloadRequested = false;
  std::map<int, std::function<void(Scene&)>> loaded, unloading;
  int nextListener = 1;
};
SceneState& SM() {
  static SceneState s;
  return s;
}
}  // namespace

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
  SM().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
  return SM().builders.count(name) > 0 || Resources::Exists("Scenes/" + name);
}

void SceneManager::LoadScene(const std::string& name) {
  auto& s = SM();
  if (!s.pending.empty() && s.pending != name)
    Log::Warning("Scene '" + s.pending + "' was still loading; '" + name + "' replaces it");
  s.pending = name;
  s.unloadRequested = s.active != nullptr;  // with no scene yet, the next frame builds it
}

Scene* SceneManager::ActiveScene() { return SM().active.get(); }

Scene& SceneManager::PersistentScene() {
  auto& s = SM();
  if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  return *s.persistent;
}

const std::string& SceneManager::PendingScene() { return SM().pending; }

int SceneManager::AddLoadedListener(std::function<void(Scene&)> l) {
  int id = SM().nextListener++;
  SM().loaded.emplace(id, std::move(l));
  return id;
}
int SceneManager::AddUnloadingListener(std::function<void(Scene&)> l) {
  int id = SM().nextListener++;
  SM().unloading.emplace(id, std::move(l));
  return id;
}

void SceneManager::ProcessPendingUnload() {
  auto& s = SM();
  if (!s.unloadRequested) return;
  s.unloadRequested = false;
  if (!s.active) return;
  // Walks a copy, so a listener may register another one; that one is first called for the next
  // scene.
  auto copy = s.unloading;
  for (auto& [id, l] : copy) l(*s.active);
  Lifecycle::DestroyAll(*s.active);
  s.active.reset();
  // A load asked for by a hook during the unload replaces nothing any more: it is built next frame.
  s.unloadRequested = false;
}

void SceneManager::ProcessPendingLoad() {
  auto& s = SM();
  if (s.pending.empty() || s.unloadRequested) return;
  // Taken and cleared before the build, so a builder can itself ask for the next scene without its
  // request being lost.
  std::string name = std::move(s.pending);
  s.pending.clear();
  // Made active before it is filled, so ActiveScene already returns it to the builder and to
  // hooks.
  s.active = std::make_unique<Scene>(name);
  Time::timeSinceLevelLoad = 0;
  Scene& scene = *s.active;
  auto it = s.builders.find(name);
  // A build that throws leaves the scene active with whatever it had made, and the loaded
  // listeners still run.
  try {
    if (it != s.builders.end())
      it->second(scene);
    else if (!Templates::LoadSceneData(scene, "Scenes/" + name))
      Log::Error("Scene not found: " + name);
  } catch (const std::exception& e) {
    Log::Error("Scene '" + name + "' failed to build: " + e.what());
  }
  auto copy = s.loaded;
  for (auto& [id, l] : copy) l(scene);
}

void SceneManager::Shutdown() {
  auto& s = SM();
  // Must come before the scenes are freed, since ending a routine adjusts a count on its owner
  // component.
  RoutineScheduler::ClearRoutines();
  // Scenes are freed without hooks; first drop the parent links that cross from one to the other.
  if (s.active) Lifecycle::UnlinkFromOtherScenes(*s.active);
  if (s.persistent) Lifecycle::UnlinkFromOtherScenes(*s.persistent);
  s.active.reset();
  s.persistent.reset();
  s.pending.clear();
  s.unloadRequested = false;
}

}  // namespace engine
