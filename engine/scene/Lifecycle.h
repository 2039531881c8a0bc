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
};

}  // namespace engine
