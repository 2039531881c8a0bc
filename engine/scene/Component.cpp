/*
 * Switches components on and off, derives their readable type name and forwards their sequences to
 * RoutineScheduler. SetEnabled stores the flag first and involves Lifecycle only while the
 * component sits on an active object, after running an Awake that is still due.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookCall.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

Transform& Component::transform() const { return _go->transform(); }

bool Component::isActiveAndEnabled() const {
  return _enabled && !IsDestroyed() && _go && _go->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Not attached yet (a template switches a component off before adding it): only the flag changes.
  if (IsDestroyed() || !_go || !_go->activeInHierarchy()) return;
  if (enabled) {
    if (!_awoken) {
      CallHook(this, "Awake", [&] {
        // Set before the hook runs, so an Awake that throws or toggles its own component is not
        // called again from here.
        _awoken = true;
        Awake();
      });
    }
    Lifecycle::EnableComponent(*this);
  } else {
    Lifecycle::DisableComponent(*this);
  }
}

std::string Component::TypeName() const {
  const char* raw = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && dem ? dem.get() : raw;
  // Keeps what follows the last "::", so engine::Button becomes Button.
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

RoutineId Component::StartRoutine(Routine routine) {
  return RoutineScheduler::StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { RoutineScheduler::StopRoutine(id); }
void Component::StopAllRoutines() {
  if (_routineCount > 0) RoutineScheduler::StopRoutinesOf(*this);
}
bool Component::IsRoutineRunning(RoutineId id) const { return RoutineScheduler::IsRoutineRunning(id); }

}  // namespace engine
