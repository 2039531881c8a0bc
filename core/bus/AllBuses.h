#pragma once
// Every bus event type's subscriber list, as one: each list enters here when it is first used, so
// the state reset can empty all of them.
#include <functional>

namespace core::AllBuses {

// Called once by each event type's list (BusEventManager) with the function that empties it.
void Add(std::function<void()> removeAllSubscribers);
// Empties the subscriber list of every event type used so far.
void RemoveAllSubscribers();

}  // namespace core::AllBuses
