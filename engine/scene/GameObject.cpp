/*
 * Creates objects inside their scene, attaches components and turns changes of the active state
 * into lifecycle passes. Whether an object is active is computed from its chain of parents on each
 * call, not stored. SetActive, reparenting and the end of construction therefore compare or check
 * that result and call Lifecycle only when it calls for a change.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Log.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : _name(std::move(name)), _scene(scene), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
  if (!scene) scene = SceneManager::ActiveScene();
  if (!scene) scene = &SceneManager::PersistentScene();
  // The constructor is private, so std::make_unique could not call it.
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* go = owned.get();
  scene->_objects.push_back(std::move(owned));
  return go;
}

GameObject* GameObject::Find(std::string_view name) {
  if (auto* s = SceneManager::ActiveScene())
    if (auto* g = s->Find(name)) return g;
  return SceneManager::PersistentScene().Find(name);
}

bool GameObject::underConstruction() const {
  for (const Transform* t = &_transform; t; t = t->parent())
    if (t->gameObject()._constructing) return true;
  return false;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &_transform; t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    // An ancestor still under construction counts as inactive, which holds back the hooks of the
    // whole tree until FinishConstruction.
    if (!g._activeSelf || g._constructing) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active || IsDestroyed()) return;
  // The state is measured on both sides of the change: switching a child on under an inactive
  // parent gives false twice and runs nothing.
  bool was = activeInHierarchy();
  _activeSelf = active;
  bool now = activeInHierarchy();
  if (!was && now)
    Lifecycle::Activate(*this);
  else if (was && !now)
    Lifecycle::Deactivate(*this);
}

void GameObject::BeginNewLife() {
  AdvanceLifeNumber();
  for (auto& c : _components) c->AdvanceLifeNumber();
  for (Transform* child : _transform.children()) child->gameObject().BeginNewLife();
}

// The caller passes the state from before the move, because the old parent chain can no longer be
// asked here.
void GameObject::OnParentChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (!wasActive && now)
    Lifecycle::Activate(*this);
  else if (wasActive && !now)
    Lifecycle::Deactivate(*this);
}

void GameObject::FinishConstruction() {
  if (!_constructing) return;
  _constructing = false;
  if (activeInHierarchy()) Lifecycle::Activate(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* c = component.get();
  c->_go = this;
  _components.push_back(std::move(component));
  if (IsDestroyed()) {
    // Added to an object that is being destroyed (say by one of its own OnDestroy hooks): it goes
    // with the object and never runs a hook.
    c->MarkDestroyed();
    _scene->_hasDestroyed = true;
    return c;
  }
  // The scene's growing counter gives each component its creation order.
  c->_order = _scene->_nextOrder++;
  _scene->_behaviours.push_back(c);
  if (activeInHierarchy()) {
    CallHook(c, "Awake", [&] {
      c->_awoken = true;
      c->Awake();
    });
    // Awake may have disabled or destroyed the component or deactivated the object, so all three
    // are checked again. An exception in Awake is logged and does not prevent enabling.
    if (c->_enabled && !c->IsDestroyed() && activeInHierarchy()) Lifecycle::EnableComponent(*c);
  }
  return c;
}

bool GameObject::SendMessage(const std::string& name, const std::string& argument) {
  bool handled = false;
  // Walks by index because a handler may add components, and a reallocation would break iterators.
  // Components added this way are reached too.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (c->IsDestroyed()) continue;
    CallHook(c, name.c_str(), [&] { handled |= c->ReceiveMessage(name, argument); });
  }
  return handled;
}

}  // namespace engine
