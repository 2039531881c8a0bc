#pragma once
// A scene owns its objects. The engine keeps one active scene (replaced by LoadScene) and one
// persistent scene for objects that survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/scene/FrameHookList.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  // The colour the screen is cleared to before cameras draw.
  Color clearColor{0.08f, 0.09f, 0.11f, 1.0f};

  std::vector<GameObject*> RootObjects() const;
  // Every live object of the scene, in creation order.
  std::vector<GameObject*> Objects() const;
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  std::size_t ObjectCount() const { return _objects.size(); }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : _objects) {
      if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : _objects) {
      if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneManager;
  friend void DontDestroyOnLoad(GameObject* object);
  friend void Destroy(GameObject* object);
  friend void Destroy(Component* component);
  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _behaviours;  // every component, in creation order
  std::vector<Component*> _startQueue;
  // The components each per-frame pass calls (see FrameHookList).
  FrameHookList _update, _lateUpdate, _fixedUpdate;
  uint64_t _nextOrder = 1;  // creation order of the next component added to the scene
  bool _hasDestroyed = false;
};

// Scenes by name. A scene is built by a registered builder or, failing that, from the data asset
// "Scenes/<name>" (a JSON list of object templates). Loading always completes in a later frame.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void RegisterBuilder(const std::string& name, Builder builder);
  static bool HasScene(const std::string& name);

  // Replaces the active scene with `name` at the end of this frame; the new scene's objects are
  // created at the start of the next frame.
  static void LoadScene(const std::string& name);
  static Scene* ActiveScene();
  static Scene& PersistentScene();
  // The name of the scene being loaded, empty when none.
  static const std::string& PendingScene();

  // Called with the scene just built / about to be unloaded (physics worlds, renderers hook in here).
  static int AddLoadedListener(std::function<void(Scene&)> listener);
  static int AddUnloadingListener(std::function<void(Scene&)> listener);

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    if (auto* s = ActiveScene())
      if (auto* c = s->FindObjectOfType<T>(includeInactive)) return c;
    return PersistentScene().FindObjectOfType<T>(includeInactive);
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    if (auto* s = ActiveScene()) out = s->FindObjectsOfType<T>(includeInactive);
    auto more = PersistentScene().FindObjectsOfType<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
    return out;
  }

  // Engine internals: called by the frame loop.
  static void ProcessPendingLoad();    // start of frame: builds the requested scene
  static void ProcessPendingUnload();  // end of frame: unloads the replaced scene
  static void Shutdown();              // destroys every scene (engine teardown)
};

}  // namespace engine
