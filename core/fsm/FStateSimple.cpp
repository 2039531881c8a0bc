/*
 * Joins two callbacks, skipping the wrapper when one is empty; two empty ones give an empty
 * callback.
 */
#include "core/fsm/FStateSimple.h"

namespace core {

FStateSimple::Callback FStateSimple::Combine(Callback first, Callback second) {
  if (!first) return second;
  if (!second) return first;
  return [a = std::move(first), b = std::move(second)] {
    a();
    b();
  };
}

}  // namespace core
