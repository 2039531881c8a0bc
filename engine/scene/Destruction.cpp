// Destroy and DontDestroyOnLoad: marking objects and components for the end of the frame, and moving
// objects to the persistent scene.
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

// Walks the subtree with an explicit stack and marks every object and component now; the memory
// stays until the scene's end-of-frame pass. The guard makes a repeated call on the same object
// harmless.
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
    for (auto& c : g->_components) {
      // Dropping the life token empties every Handle at once. The frame lists are updated after
      // the mark, so that the update sees the component as destroyed.
      c->MarkDestroyed();
      Lifecycle::UpdateFrameLists(*c);
    }
    g->MarkDestroyed();
  }
}

void Destroy(Component* component) {
  if (!component || component->IsDestroyed()) return;
  component->StopAllRoutines();
  component->gameObject().scene()->_hasDestroyed = true;
  component->MarkDestroyed();
  Lifecycle::UpdateFrameLists(*component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  // Called on a child, it still moves the whole tree from its root, so a parent and its children
  // never end up in different scenes.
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
    // Only the owning pointer changes scene; the object keeps its address, so raw pointers to it
    // stay valid. The scenes differ here, so this push_back cannot invalidate the iterator that
    // erase uses next.
    to->_objects.push_back(std::move(*it));
    from->_objects.erase(it);
    g->_scene = to;
    if (g->IsDestroyed()) to->_hasDestroyed = true;  // a pending Destroy still ends this frame
    for (auto& c : g->_components) {
      Component* cp = c.get();
      if (cp->IsDestroyed()) to->_hasDestroyed = true;
      // The old slot is set to null instead of erased, which leaves the other entries at their
      // index. The start queue below is treated the same way.
      std::replace(from->_behaviours.begin(), from->_behaviours.end(), cp, static_cast<Component*>(nullptr));
      to->_behaviours.push_back(cp);
      Lifecycle::MoveToScene(*cp, *from, *to);
      auto sq = std::find(from->_startQueue.begin(), from->_startQueue.end(), cp);
      if (sq != from->_startQueue.end()) {
        *sq = nullptr;
        to->_startQueue.push_back(cp);
      }
    }
  }
}

}  // namespace engine
