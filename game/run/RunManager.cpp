/*
 * Removes all run event subscribers when the component is destroyed.
 */
#include "game/run/RunManager.h"

#include "game/events/RunEvents.h"

namespace game {

void RunManager::OnDestroy() { RemoveAllRunEventSubscribers(); }

}  // namespace game
