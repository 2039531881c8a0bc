#pragma once
// Base of every behaviour attached to a GameObject. The object owns its components; the engine
// calls the virtual hooks below (all on the main thread). An exception thrown by a hook is caught
// by the engine, logged with the component and object names, and the frame goes on.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;

// Identifies a running sequence started by a component; 0 is "none".
using RoutineId = uint64_t;

// The per-frame hooks, as bits: the frame calls a component's hook only when its type overrides it.
enum FrameHook : uint8_t {
  kFrameHookUpdate = 1,
  kFrameHookLateUpdate = 2,
  kFrameHookFixedUpdate = 4,
  kAllFrameHooks = 7,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *_go; }
  Transform& transform() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Readable type name for logs and templates (demangled C++ name without namespaces by default).
  virtual std::string TypeName() const;

  // Sequences across frames owned by this component. They stop when it is destroyed or its object is
  // deactivated (disabling the component alone does not stop them). The sequence runs at once up to
  // its first wait. Starting one on an inactive object logs an error and returns 0.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;

  // Hooks, in the order the engine calls them over a component's life.
  virtual void Awake() {}        // once, when first active in the hierarchy (fields from templates are set)
  virtual void OnEnable() {}     // each time it becomes active and enabled
  virtual void Start() {}        // once, before its first Update or FixedUpdate
  virtual void FixedUpdate() {}  // every physics step
  virtual void Update() {}       // every frame
  virtual void LateUpdate() {}   // every frame, after all Updates and sequences
  virtual void OnDisable() {}    // each time it stops being active and enabled
  virtual void OnDestroy() {}    // once, at the end of the frame it was destroyed in (only if it awoke)
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}

  // Called by a template's animation events or messages: named operations with an optional text
  // argument. Returns false when this component has no operation of that name.
  virtual bool ReceiveMessage(const std::string& name, const std::string& argument) { return false; }

  // Engine internals.
  bool started() const { return _started; }
  void AdjustRoutineCount(int delta) { _routineCount += delta; }
  // The per-frame hooks its type overrides (FrameHooksOf<T>); set by the typed factories before the
  // component is added. A component made elsewhere keeps all of them (correct, only slower).
  void DeclareFrameHooks(uint8_t hooks) { _frameHooks = hooks; }
  uint8_t frameHooks() const { return _frameHooks; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class Lifecycle;
  friend void LogHookError(const Component* c, std::string_view hook, std::string_view what);
  GameObject* _go = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableNotified = false;  // OnEnable ran and OnDisable has not
  bool _queuedForStart = false;
  bool _inFrameLists = false;  // listed for its per-frame hooks in its scene
  uint8_t _frameHooks = kAllFrameHooks;
  int _routineCount = 0;
  uint64_t _order = 0;  // creation order in its scene
};

namespace detail {
// True unless T's member `Update` (and so on) is the one Component declares. A hook that cannot be
// named from here (private, overloaded) counts as overridden.
#define DL_OVERRIDES_HOOK(Hook)                                          \
  template <class T>                                                     \
  constexpr bool Overrides##Hook() {                                     \
    if constexpr (requires { &T::Hook; })                                \
      return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>; \
    else                                                                 \
      return true;                                                       \
  }
DL_OVERRIDES_HOOK(Update)
DL_OVERRIDES_HOOK(LateUpdate)
DL_OVERRIDES_HOOK(FixedUpdate)
#undef DL_OVERRIDES_HOOK
}  // namespace detail

// The per-frame hooks component type T overrides.
template <class T>
constexpr uint8_t FrameHooksOf() {
  return static_cast<uint8_t>((detail::OverridesUpdate<T>() ? kFrameHookUpdate : 0) |
                              (detail::OverridesLateUpdate<T>() ? kFrameHookLateUpdate : 0) |
                              (detail::OverridesFixedUpdate<T>() ? kFrameHookFixedUpdate : 0));
}

}  // namespace engine
