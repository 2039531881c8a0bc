/*
 * Drops the subscribers of run events, one event type after another. BusEventManager is a
 * template, so a subscriber list is reached by naming its event type at compile time, and no loop
 * can walk the group. A type takes part through its own line in the function and its own include
 * above. Adding a run event therefore means touching both places.
 */
#include "game/events/RunEvents.h"

#include "core/bus/BusEventManager.h"
#include "game/events/EventFatalityZombie.h"
#include "game/events/EventFewZombieKill.h"
#include "game/events/EventGiveDamage.h"
#include "game/events/EventNewMeet.h"
#include "game/events/EventObjectDestroyed.h"
#include "game/events/EventPlayerMetersChange.h"
#include "game/events/EventReachCar.h"
#include "game/events/EventRunFinished.h"
#include "game/events/EventShelterUsed.h"
#include "game/events/EventSideMissionCompleted.h"
#include "game/events/EventSpawnRequest.h"
#include "game/events/EventTakeAmmoBox.h"
#include "game/events/EventVampireBlood.h"
#include "game/events/EventWeaponEmpty.h"

namespace game {

void RemoveAllRunEventSubscribers() {
  using core::BusEventManager;
  // Handlers of objects that are still alive go too, so whoever wants these events again has to
  // subscribe anew.
  BusEventManager<EventFatalityZombie>::RemoveAllSubscribers();
  BusEventManager<EventFewZombieKill>::RemoveAllSubscribers();
  BusEventManager<EventGiveDamage>::RemoveAllSubscribers();
  BusEventManager<EventNewMeet>::RemoveAllSubscribers();
  BusEventManager<EventObjectDestroyed>::RemoveAllSubscribers();
  BusEventManager<EventPlayerMetersChange>::RemoveAllSubscribers();
  BusEventManager<EventReachCar>::RemoveAllSubscribers();
  BusEventManager<EventTakeAmmoBox>::RemoveAllSubscribers();
  BusEventManager<EventVampireBlood>::RemoveAllSubscribers();
  BusEventManager<EventWeaponEmpty>::RemoveAllSubscribers();
  BusEventManager<EventSpawnRequest>::RemoveAllSubscribers();
  BusEventManager<EventRunFinished>::RemoveAllSubscribers();
  BusEventManager<EventSideMissionCompleted>::RemoveAllSubscribers();
}

}  // namespace game
