#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/base/Time.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Templates.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Scene

Scene::~Scene() {
  // Teardown without hooks: routines first (their frames may hold handles), then the objects.
  for (auto& o : _objects)
    for (auto& c : o->_components) c->StopAllRoutines();
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : _objects)
    if (!o->IsDestroyed() && !o->transform().parent()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(_objects.size());
  for (auto& o : _objects)
    if (!o->IsDestroyed()) out.push_back(o.get());
  return out;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  for (auto& o : _objects) {
    if (o->IsDestroyed() || o->name() != name) continue;
    if (includeInactive || o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Destroy(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  // Children first in the list does not matter: hooks run at the end of the frame.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (auto& c : g->_components) c->StopAllRoutines();
    for (Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
    g->_scene->_hasDestroyed = true;
    for (auto& c : g->_components) c->MarkDestroyed();
    g->MarkDestroyed();
  }
}

void Destroy(Component* component) {
  if (!component || component->IsDestroyed()) return;
  component->StopAllRoutines();
  component->gameObject().scene()->_hasDestroyed = true;
  component->MarkDestroyed();
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  GameObject* root = &object->transform().root().gameObject();
  Scene* from = root->_scene;
  Scene* to = &SceneManager::PersistentScene();
  if (from == to) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    subtree.push_back(g);
    for (Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
  }
  for (GameObject* g : subtree) {
    auto it =
        std::find_if(from->_objects.begin(), from->_objects.end(), [&](auto& p) { return p.get() == g; });
    if (it == from->_objects.end()) continue;
    to->_objects.push_back(std::move(*it));
    from->_objects.erase(it);
    g->_scene = to;
    if (g->IsDestroyed()) to->_hasDestroyed = true;  // a pending Destroy still ends this frame
    for (auto& c : g->_components) {
      Component* cp = c.get();
      if (cp->IsDestroyed()) to->_hasDestroyed = true;
      std::replace(from->_behaviours.begin(), from->_behaviours.end(), cp, static_cast<Component*>(nullptr));
      to->_behaviours.push_back(cp);
      auto sq = std::find(from->_startQueue.begin(), from->_startQueue.end(), cp);
      if (sq != from->_startQueue.end()) {
        *sq = nullptr;
        to->_startQueue.push_back(cp);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void Lifecycle::LogHookError(Component* c, const char* hook, std::string_view what) {
  std::string who = c ? c->TypeName() : std::string("?");
  std::string obj = c && c->_go ? c->_go->name() : std::string("?");
  Log::Error("Exception in " + who + "." + hook + " on '" + obj + "': " + std::string(what));
}

void Lifecycle::EnableComponent(Component& c) {
  if (c._enableNotified) return;
  c._enableNotified = true;
  Call(&c, "OnEnable", [&] { c.OnEnable(); });
  if (!c._started && !c._queuedForStart && !c.IsDestroyed()) {
    c._queuedForStart = true;
    c._go->_scene->_startQueue.push_back(&c);
  }
}

void Lifecycle::DisableComponent(Component& c) {
  if (!c._enableNotified) return;
  c._enableNotified = false;
  Call(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::Activate(GameObject& root) {
  // Pre-order: a parent's components awake before its children's.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->IsDestroyed() || !g->_activeSelf || g->_constructing) continue;
    order.push_back(g);
    auto& ch = g->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* g : order) {
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      if (c->IsDestroyed() || c->_awoken) continue;
      if (!g->activeInHierarchy()) break;
      Call(c, "Awake", [&] {
        c->_awoken = true;
        c->Awake();
      });
    }
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      if (c->IsDestroyed() || !c->_enabled || !c->_awoken) continue;
      if (!g->activeInHierarchy()) break;
      EnableComponent(*c);
    }
  }
}

void Lifecycle::Deactivate(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      c->StopAllRoutines();
      DisableComponent(*c);
    }
    for (Transform* t : g->transform().children())
      if (t->gameObject()._activeSelf) stack.push_back(&t->gameObject());
  }
}

void Lifecycle::RunStarts(Scene& scene) {
  // Components created by a Start are started in the same pass.
  for (size_t i = 0; i < scene._startQueue.size(); ++i) {
    Component* c = scene._startQueue[i];
    if (!c) continue;
    if (c->IsDestroyed()) {
      c->_queuedForStart = false;
      scene._startQueue[i] = nullptr;
      continue;
    }
    if (!c->isActiveAndEnabled()) continue;  // stays queued until it is enabled again
    scene._startQueue[i] = nullptr;
    c->_queuedForStart = false;
    c->_started = true;
    Call(c, "Start", [&] { c->Start(); });
  }
  auto& q = scene._startQueue;
  q.erase(std::remove(q.begin(), q.end(), nullptr), q.end());
  // Components waiting for re-enable keep their queue slot; clear the ones that got disabled for good.
  for (Component* c : q)
    if (c->IsDestroyed()) c->_queuedForStart = false;
  q.erase(std::remove_if(q.begin(), q.end(), [](Component* c) { return c->IsDestroyed(); }), q.end());
}

namespace {
template <class F>
void ForEachLive(Scene& scene, std::vector<Component*>& list, const char* hook, F&& f) {
  const size_t n = list.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started() || !c->isActiveAndEnabled()) continue;
    Lifecycle::Call(c, hook, [&] { f(c); });
  }
}
}  // namespace

void Lifecycle::RunFixedUpdate(Scene& scene) {
  ForEachLive(scene, scene._behaviours, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}
void Lifecycle::RunUpdate(Scene& scene) {
  ForEachLive(scene, scene._behaviours, "Update", [](Component* c) { c->Update(); });
}
void Lifecycle::RunLateUpdate(Scene& scene) {
  ForEachLive(scene, scene._behaviours, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}
void Lifecycle::RunQuit(Scene& scene) {
  const size_t n = scene._behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = scene._behaviours[i];
    if (!c || c->IsDestroyed() || !c->_awoken) continue;
    Call(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

void Lifecycle::ProcessDestroyed(Scene& scene) {
  for (int round = 0; round < 16 && scene._hasDestroyed; ++round) {
    scene._hasDestroyed = false;
    // 0. An object goes with its children, also those it was given after its Destroy.
    for (size_t i = 0; i < scene._objects.size(); ++i) {
      GameObject* o = scene._objects[i].get();
      if (!o->IsDestroyed()) continue;
      for (Transform* child : o->transform().children())
        if (!child->gameObject().IsDestroyed()) Destroy(&child->gameObject());
    }
    // 1. Whole objects.
    std::vector<std::unique_ptr<GameObject>> dead;
    auto& objs = scene._objects;
    for (auto& o : objs)
      if (o->IsDestroyed()) dead.push_back(std::move(o));
    objs.erase(std::remove(objs.begin(), objs.end(), nullptr), objs.end());
    // 2. Single components of live objects.
    std::vector<std::unique_ptr<Component>> deadComponents;
    for (auto& o : objs) {
      auto& cs = o->_components;
      for (auto& c : cs)
        if (c->IsDestroyed()) deadComponents.push_back(std::move(c));
      cs.erase(std::remove(cs.begin(), cs.end(), nullptr), cs.end());
    }
    auto endOf = [](Component* c) {
      if (c->_enableNotified) {
        c->_enableNotified = false;
        Call(c, "OnDisable", [&] { c->OnDisable(); });
      }
      if (c->_awoken) Call(c, "OnDestroy", [&] { c->OnDestroy(); });
    };
    for (auto& c : deadComponents) endOf(c.get());
    for (auto& o : dead)  // by index: a hook may still add a (dead) component to its own object
      for (size_t i = 0; i < o->_components.size(); ++i) endOf(o->_components[i].get());
    // 3. Unlink and free.
    auto isDead = [&](Component* c) {
      if (!c) return true;
      return c->IsDestroyed();
    };
    scene._behaviours.erase(std::remove_if(scene._behaviours.begin(), scene._behaviours.end(), isDead),
                            scene._behaviours.end());
    scene._startQueue.erase(std::remove_if(scene._startQueue.begin(), scene._startQueue.end(), isDead),
                            scene._startQueue.end());
    for (auto& o : dead) {
      for (auto& c : o->_components) c->StopAllRoutines();
      o->transform().DetachFromParent();
      for (Transform* child : o->transform()._children) child->_parent = nullptr;
      o->transform()._children.clear();
    }
    dead.clear();
    deadComponents.clear();
  }
}

void Lifecycle::DestroyAll(Scene& scene) {
  // Hooks that run while the scene unloads may make new objects in it: they go as well, with their hooks.
  for (int round = 0; round < 16 && !scene._objects.empty(); ++round) {
    for (auto& o : scene._objects) Destroy(o.get());
    ProcessDestroyed(scene);
  }
  UnlinkFromOtherScenes(scene);
}

void Lifecycle::UnlinkFromOtherScenes(Scene& scene) {
  for (auto& o : scene._objects) {
    Transform& t = o->transform();
    if (t._parent && t._parent->_go->_scene != &scene) t.DetachFromParent();
    for (Transform* child : t._children)
      if (child->_go->_scene != &scene) child->_parent = nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Sequences

namespace {
struct RunningRoutine {
  RoutineId id;
  Component* owner;
  Routine routine;
  bool dead = false;
};
struct RoutineTable {
  std::vector<RunningRoutine> list;
  RoutineId nextId = 1;
  bool running = false;
};
RoutineTable& Routines() {
  static RoutineTable t;
  return t;
}

void EndRoutine(RunningRoutine& r) {
  if (r.dead) return;
  r.dead = true;
  if (r.owner) r.owner->AdjustRoutineCount(-1);
  r.owner = nullptr;
}
}  // namespace

RoutineId Lifecycle::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return 0;
  if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
    Log::Error("Sequence couldn't be started because the object '" + owner.gameObject().name() +
               "' is inactive");
    return 0;
  }
  auto& t = Routines();
  RoutineId id = t.nextId++;
  bool alive = false;
  try {
    alive = routine.Step();
  } catch (const std::exception& e) {
    LogHookError(&owner, "sequence", e.what());
  } catch (...) {
    LogHookError(&owner, "sequence", "unknown exception");
  }
  if (!alive) return id;  // finished (or failed) in its first step
  // Its first step destroyed or deactivated the owner: it ends as if it had been running then.
  if (owner.IsDestroyed() || !owner.gameObject().activeInHierarchy()) return id;
  owner.AdjustRoutineCount(1);
  t.list.push_back(RunningRoutine{id, &owner, std::move(routine)});
  return id;
}

void Lifecycle::StopRoutine(RoutineId id) {
  for (auto& r : Routines().list)
    if (r.id == id) EndRoutine(r);
}

void Lifecycle::StopRoutinesOf(Component& owner) {
  for (auto& r : Routines().list)
    if (r.owner == &owner) EndRoutine(r);
}

bool Lifecycle::IsRoutineRunning(RoutineId id) {
  for (auto& r : Routines().list)
    if (r.id == id) return !r.dead;
  return false;
}

void Lifecycle::RunRoutines() {
  auto& t = Routines();
  t.running = true;
  const size_t n = t.list.size();
  for (size_t i = 0; i < n; ++i) {
    // Index access: routines started meanwhile are appended and wait for the next frame. A routine
    // whose wait has not ended just answers "still running" (its condition is asked once, in here).
    if (t.list[i].dead) continue;
    Component* owner = t.list[i].owner;
    bool alive = false;
    Routine stepping = std::move(t.list[i].routine);  // the list may grow while it runs
    try {
      alive = stepping.Step();
    } catch (const std::exception& e) {
      LogHookError(owner, "sequence", e.what());
    } catch (...) {
      LogHookError(owner, "sequence", "unknown exception");
    }
    RunningRoutine& r = t.list[i];
    if (!alive) EndRoutine(r);
    if (!r.dead) r.routine = std::move(stepping);
  }
  t.running = false;
  t.list.erase(std::remove_if(t.list.begin(), t.list.end(), [](const RunningRoutine& r) { return r.dead; }),
               t.list.end());
}

void Lifecycle::ClearRoutines() {
  auto& t = Routines();
  for (auto& r : t.list) EndRoutine(r);
  t.list.clear();
}

std::size_t Lifecycle::RoutineCount() {
  size_t n = 0;
  for (auto& r : Routines().list) n += !r.dead;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Scene manager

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
  std::string name = std::move(s.pending);
  s.pending.clear();
  s.active = std::make_unique<Scene>(name);
  Time::timeSinceLevelLoad = 0;
  Scene& scene = *s.active;
  auto it = s.builders.find(name);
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
  Lifecycle::ClearRoutines();
  // Scenes are freed without hooks; first drop the parent links that cross from one to the other.
  if (s.active) Lifecycle::UnlinkFromOtherScenes(*s.active);
  if (s.persistent) Lifecycle::UnlinkFromOtherScenes(*s.persistent);
  s.active.reset();
  s.persistent.reset();
  s.pending.clear();
  s.unloadRequested = false;
}

}  // namespace engine
