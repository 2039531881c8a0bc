#pragma once
// The group of run events (core::Buses::Run).
namespace game {

// Empties the subscriber lists of every run event, so the next run starts with none. For the run manager,
// when the run scene is left.
void RemoveAllRunEventSubscribers();

}  // namespace game
