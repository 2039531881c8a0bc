#pragma once
// Engine internals: the component life-cycle passes and the frame phases over a scene. Only the
// scene module and the frame loop use this header.
#include "engine/scene/Scene.h"

namespace engine {

class Lifecycle {
 public:
  // Activation of a subtree that just became active in the hierarchy: Awake, OnEnable, queue Start.
  static void Activate(GameObject& root);
  // Deactivation of a subtree that stops being active: OnDisable, routines stopped.
  static void Deactivate(GameObject& root);
  static void EnableComponent(Component& c);
  static void DisableComponent(Component& c);
  // Lists `c` for its per-frame hooks in its scene, or takes it off, after its started, enabled,
  // active or destroyed state changed.
  static void UpdateFrameLists(Component& c);
  // Moves `c` from the lists of `from` to those of `to` (its object now belongs to `to`), as the
  // newest component of `to`.
  static void MoveToScene(Component& c, Scene& from, Scene& to);

  static void RunStarts(Scene& scene);
  static void RunFixedUpdate(Scene& scene);
  static void RunUpdate(Scene& scene);
  static void RunLateUpdate(Scene& scene);
  static void RunQuit(Scene& scene);
  // End of frame: OnDisable/OnDestroy of everything destroyed this frame, then frees it.
  static void ProcessDestroyed(Scene& scene);
  // Destroys every object of the scene now (scene unload), also those its hooks make meanwhile.
  static void DestroyAll(Scene& scene);
  // Drops the parent and child links between objects of `scene` and objects of other scenes, before
  // `scene` is freed without hooks.
  static void UnlinkFromOtherScenes(Scene& scene);

 private:
  // Adds `c` to (or takes it off) the lists of `scene` for every per-frame hook in `hooks`.
  static void List(Scene& scene, Component& c, uint64_t order, uint8_t hooks, bool add);
};

}  // namespace engine
