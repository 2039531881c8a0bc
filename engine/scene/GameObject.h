#pragma once
// A thing in a scene: a name, an active flag, a layer, a Transform and components it owns.
// Created with GameObject::Create or from a template; owned by its scene; destroyed with Destroy
// (deferred to the end of the frame).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new, active object in `scene` (the active scene when null), at the origin, without parent.
  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  // The first active object with that name in the loaded scenes (the persistent scene included).
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  // Activation runs Awake/OnEnable or OnDisable on the components of the whole subtree that change.
  void SetActive(bool active);
  // Starts a new life of this object, its components and its whole subtree: every LifeHandle taken
  // before answers "gone" (plain Handles keep their target). Pools call it when an object goes back
  // and again when it is handed out.
  void BeginNewLife();

  int layer = 0;
  bool isStatic = false;
  std::string tag;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->DeclareFrameHooks(FrameHooksOf<T>());
    return static_cast<T*>(AddComponent(std::move(c)));
  }
  // Takes ownership; runs Awake and OnEnable at once when the object is active in the hierarchy.
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& g) {
      if (!found) found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& g) {
      for (auto* t : g.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This object or the nearest ancestor that has a T.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  // Delivers a named message to every component of this object (see Component::ReceiveMessage).
  // Returns false when none handled it.
  bool SendMessage(const std::string& name, const std::string& argument = {});

  // Internal: true while a template is being built (no hooks run until it is finished).
  bool underConstruction() const;
  // Internal: Transform::SetParent tells the object, so that activation follows the new parent.
  void OnParentChanged(bool wasActiveInHierarchy);
  // Internal: ends construction of a template's root and runs the activation pass.
  void FinishConstruction();
  void BeginConstruction() { _constructing = true; }

 private:
  friend class Scene;
  friend class Lifecycle;
  friend class Templates;
  friend void Destroy(GameObject* object);
  friend void DontDestroyOnLoad(GameObject* object);
  GameObject(std::string name, Scene* scene);
  template <class F>
  void VisitSubtree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy()) return;
    VisitSubtreeImpl(includeInactive, f);
  }
  template <class F>
  bool VisitSubtreeImpl(bool includeInactive, F& f) const {
    if (!f(*this)) return false;
    for (Transform* child : _transform.children()) {
      const GameObject& g = child->gameObject();
      if (g.IsDestroyed() || (!includeInactive && !g._activeSelf)) continue;
      if (!g.VisitSubtreeImpl(includeInactive, f)) return false;
    }
    return true;
  }

  std::string _name;
  Scene* _scene;
  Transform _transform;
  bool _activeSelf = true;
  bool _constructing = false;
  std::vector<std::unique_ptr<Component>> _components;
};

// Destroys an object with its children and components, or one component, at the end of the frame.
// Handles to them answer "gone" at once. Null is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root object (and its subtree) to the persistent scene, so it survives scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
