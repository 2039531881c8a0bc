/*
 * Takes components through awake, enable, start, the per-frame hooks, disable and destroy.
 * Activate and Deactivate walk a subtree and hand its components to EnableComponent and
 * DisableComponent, which queue the first Start and keep the scene's frame lists in step through
 * UpdateFrameLists. RunStarts empties that queue and is what first makes a component eligible for
 * the frame passes. Destroyed objects stay in place until ProcessDestroyed runs their last hooks
 * and frees them. State flags change before the matching hook runs, because hooks can call back
 * into these methods.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

#include "engine/scene/HookCall.h"

namespace engine {

// Removal goes by `order` alone, so it must be given the same order the component was inserted
// with.
void Lifecycle::List(Scene& scene, Component& c, uint64_t order, uint8_t hooks, bool add) {
  FrameHookList* lists[] = {&scene._update, &scene._lateUpdate, &scene._fixedUpdate};
  const uint8_t bits[] = {kFrameHookUpdate, kFrameHookLateUpdate, kFrameHookFixedUpdate};
  for (int i = 0; i < 3; ++i) {
    if (!(hooks & bits[i])) continue;
    if (add)
      lists[i]->Insert(&c, order);
    else
      lists[i]->Remove(order);
  }
}

// Works out from the current state whether `c` belongs in the lists and acts only on a change, so
// a repeated call does nothing. Taking a listed component off needs its object and scene, so it
// must happen while both are still set.
void Lifecycle::UpdateFrameLists(Component& c) {
  const bool live = c._started && c._enableNotified && !c.IsDestroyed() && c._go && c._go->_scene;
  if (live == c._inFrameLists) return;
  c._inFrameLists = live;
  List(*c._go->_scene, c, c._order, c._frameHooks, live);
}

// The component leaves the old lists under its old order before it gets a new one, since the order
// is the key for removal. Clearing _inFrameLists lets UpdateFrameLists see a change and list it
// again, which happens here only if its object already belongs to `to`.
void Lifecycle::MoveToScene(Component& c, Scene& from, Scene& to) {
  if (c._inFrameLists) {
    List(from, c, c._order, c._frameHooks, false);
    c._inFrameLists = false;
  }
  c._order = to._nextOrder++;
  if (c._go && c._go->_scene == &to) UpdateFrameLists(c);
}

void Lifecycle::EnableComponent(Component& c) {
  if (c._enableNotified) return;
  // Set before the hook, so an OnEnable that leads back here does not run twice. A component that
  // has not started is not listed yet; RunStarts does that.
  c._enableNotified = true;
  UpdateFrameLists(c);
  CallHook(&c, "OnEnable", [&] { c.OnEnable(); });
  if (!c._started && !c._queuedForStart && !c.IsDestroyed()) {
    c._queuedForStart = true;
    c._go->_scene->_startQueue.push_back(&c);
  }
}

void Lifecycle::DisableComponent(Component& c) {
  if (!c._enableNotified) return;
  c._enableNotified = false;
  // Off the frame lists before OnDisable runs. A pending Start keeps its queue slot, and
  // _queuedForStart prevents a second one on the next enable.
  UpdateFrameLists(c);
  CallHook(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::Activate(GameObject& root) {
  // Pre-order: a parent's components awake before its children's.
  std::vector<GameObject*> order;
  // Children are pushed in reverse so that the first is popped first: a root with children A and
  // B, where A has a child A1, gives root, A, A1, B. The whole order is collected before any hook
  // runs, as hooks may change the tree.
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
    // The size is read again on each turn, so components added by an Awake are awoken too. A hook
    // may also deactivate the object, hence the check inside the loop.
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      if (c->IsDestroyed() || c->_awoken) continue;
      if (!g->activeInHierarchy()) break;
      CallHook(c, "Awake", [&] {
        c->_awoken = true;
        c->Awake();
      });
    }
    // A second loop, so that all components of one object are awake before the first of them gets
    // OnEnable.
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      if (c->IsDestroyed() || !c->_enabled || !c->_awoken) continue;
      if (!g->activeInHierarchy()) break;
      EnableComponent(*c);
    }
  }
}

// The root is handled whatever its own active flag says; below it, children that are inactive
// themselves are skipped with their subtrees.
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
    // The slot is emptied rather than erased, so indices stay valid while Start hooks append to
    // the queue. _started is set and the lists updated before Start, so a Start that disables its
    // component takes it off again.
    scene._startQueue[i] = nullptr;
    c->_queuedForStart = false;
    c->_started = true;
    UpdateFrameLists(*c);
    CallHook(c, "Start", [&] { c->Start(); });
  }
  auto& q = scene._startQueue;
  q.erase(std::remove(q.begin(), q.end(), nullptr), q.end());
  // Components waiting for re-enable keep their queue slot; clear the ones that got disabled for good.
  for (Component* c : q)
    if (c->IsDestroyed()) c->_queuedForStart = false;
  q.erase(std::remove_if(q.begin(), q.end(), [](Component* c) { return c->IsDestroyed(); }), q.end());
}

namespace {
// One pass over `list`: components created during it wait for the next frame.
template <class F>
void Pass(FrameHookList& list, uint64_t limit, const char* hook, F&& f) {
  // The limit is the scene's _nextOrder when the pass begins. If that is 8, a component created
  // during the pass gets order 8 or higher and falls outside it.
  list.Walk(limit, [&](Component* c) {
    assert(c->started() && c->isActiveAndEnabled());
    CallHook(c, hook, [&] { f(c); });
  });
}
}  // namespace

void Lifecycle::RunFixedUpdate(Scene& scene) {
  Pass(scene._fixedUpdate, scene._nextOrder, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}
void Lifecycle::RunUpdate(Scene& scene) {
  Pass(scene._update, scene._nextOrder, "Update", [](Component* c) { c->Update(); });
}
void Lifecycle::RunLateUpdate(Scene& scene) {
  Pass(scene._lateUpdate, scene._nextOrder, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}
void Lifecycle::RunQuit(Scene& scene) {
  // The count is fixed up front, so components added by a quit hook are not visited. Disabled
  // components get the hook too, provided they have awoken.
  const size_t n = scene._behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = scene._behaviours[i];
    if (!c || c->IsDestroyed() || !c->_awoken) continue;
    CallHook(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

void Lifecycle::ProcessDestroyed(Scene& scene) {
  for (int round = 0; round < 16 && scene._hasDestroyed; ++round) {
    // Cleared before the work, so that destruction flagged by a hook brings another round. After
    // 16 rounds the flag stays set and the rest waits for the next call.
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
    // Dead objects leave the scene's list before any hook runs, while `dead` keeps them alive
    // until the end of the round.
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
      // OnDisable goes only to components that had their OnEnable, and OnDestroy only to those
      // that awoke.
      if (c->_enableNotified) {
        c->_enableNotified = false;
        CallHook(c, "OnDisable", [&] { c->OnDisable(); });
      }
      if (c->_awoken) CallHook(c, "OnDestroy", [&] { c->OnDestroy(); });
    };
    for (auto& c : deadComponents) endOf(c.get());
    for (auto& o : dead)  // by index: a hook may still add a (dead) component to its own object
      for (size_t i = 0; i < o->_components.size(); ++i) endOf(o->_components[i].get());
    // 3. Unlink and free.
    auto isDead = [&](Component* c) {
      if (!c) return true;
      return c->IsDestroyed();
    };
    // The raw pointers must go before the components they point to are freed below.
    scene._behaviours.erase(std::remove_if(scene._behaviours.begin(), scene._behaviours.end(), isDead),
                            scene._behaviours.end());
    scene._startQueue.erase(std::remove_if(scene._startQueue.begin(), scene._startQueue.end(), isDead),
                            scene._startQueue.end());
    for (auto& o : dead) {
      for (auto& c : o->_components) c->StopAllRoutines();
      // Links are cut on both sides, so no surviving parent or child keeps a pointer to a freed
      // transform.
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

// Only links that cross scenes are cut; those inside `scene` stay, as both ends are freed
// together.
void Lifecycle::UnlinkFromOtherScenes(Scene& scene) {
  for (auto& o : scene._objects) {
    Transform& t = o->transform();
    if (t._parent && t._parent->_go->_scene != &scene) t.DetachFromParent();
    for (Transform* child : t._children)
      if (child->_go->_scene != &scene) child->_parent = nullptr;
  }
}

}  // namespace engine
