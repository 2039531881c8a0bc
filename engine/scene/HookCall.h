#pragma once
// The one guard around code the engine runs on behalf of the game: component hooks, sequences,
// contact callbacks, frame hooks. Whatever such code throws is logged with its context and the
// caller goes on with the next one.
#include <exception>
#include <string_view>

namespace engine {

class Component;

// Logs "Exception in <Type>.<hook> on '<object>': <what>", or "Exception in <hook>: <what>" when
// there is no component.
void LogHookError(const Component* c, std::string_view hook, std::string_view what);

// Runs `f` on behalf of `c` (may be null). Returns false when it threw (the error is logged).
template <class F>
bool CallHook(const Component* c, std::string_view hook, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    LogHookError(c, hook, e.what());
  } catch (...) {
    LogHookError(c, hook, "unknown exception");
  }
  return false;
}

}  // namespace engine
