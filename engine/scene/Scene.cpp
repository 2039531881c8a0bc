/*
 * Frees a scene without running hooks and answers queries over its object list, passing over
 * destroyed objects that still wait to be freed.
 */
#include "engine/scene/Scene.h"

namespace engine {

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

// Matches are tried in list order. An inactive one is skipped unless asked for, and the search
// goes on to the next object of that name.
GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  for (auto& o : _objects) {
    if (o->IsDestroyed() || o->name() != name) continue;
    if (includeInactive || o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

}  // namespace engine
