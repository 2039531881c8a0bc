/*
 * Formats the log line for a caught exception, such as "Exception in Door.Awake on 'Gate':
 * reason".
 */
#include "engine/scene/HookCall.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LogHookError(const Component* c, std::string_view hook, std::string_view what) {
  if (!c) {
    Log::Error("Exception in " + std::string(hook) + ": " + std::string(what));
    return;
  }
  const GameObject* go = c->_go;
  // A component not attached to an object has no name to show, so "?" stands in.
  Log::Error("Exception in " + c->TypeName() + "." + std::string(hook) + " on '" +
             (go ? go->name() : std::string("?")) + "': " + std::string(what));
}

}  // namespace engine
