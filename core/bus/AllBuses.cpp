/*
 * Holds one emptying function per added list and offers no way to take one out, so whatever a
 * function captures must stay alive.
 */
#include "core/bus/AllBuses.h"

#include <vector>

namespace core::AllBuses {
namespace {

std::vector<std::function<void()>>& Lists() {
  static auto* lists = new std::vector<std::function<void()>>();  // never destroyed, as the lists
  return *lists;
}

}  // namespace

void Add(std::function<void()> removeAllSubscribers) { Lists().push_back(std::move(removeAllSubscribers)); }

void RemoveAllSubscribers() {
  for (auto& removeAll : Lists()) removeAll();
}

}  // namespace core::AllBuses
