/*
 * Checks the run events as plain values and as messages on the bus. The first two tests build
 * events directly and compare their text and their fields with the constructor arguments. The
 * third subscribes to three event types, publishes, and checks that one call empties their lists
 * and leaves the bus usable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/bus/BusEventManager.h"
#include "engine/base/Log.h"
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
#include "game/events/RunEvents.h"
#include "game/spawning/SpawnToZone.h"

namespace game {
namespace {

// Expected texts are compared letter by letter, including the spelling "Amout". Floats appear
// without padding, so 40 stays "40" and 12.5 keeps its fraction, and a destroyed object without a
// weapon keeps the label with nothing after it.
TEST(RunEventsTest, TextForms) {
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {EventPlayerMetersChange(12).ToString(), "RoundedMeters: 12"},
      {EventPlayerMetersChange(-3).ToString(), "RoundedMeters: -3"},
      {EventGiveDamage(12.5f).ToString(), "Damage: 12.5"},
      {EventGiveDamage(0.1f).ToString(), "Damage: 0.1"},
      {EventGiveDamage(40).ToString(), "Damage: 40"},
      {EventObjectDestroyed(EFieldObject::Swat, EWeapon::AKA, true).ToString(),
       "IsBlow: True, FieldObjectType: Swat, WeaponType: AKA"},
      {EventObjectDestroyed(EFieldObject::BoxSpas, std::nullopt, false).ToString(),
       "IsBlow: False, FieldObjectType: BoxSpas, WeaponType: "},
      {EventFatalityZombie().ToString(), "Called"},
      {EventFewZombieKill(3).ToString(), "Amount: 3"},
      {EventWeaponEmpty().ToString(), "Called"},
      {EventTakeAmmoBox().ToString(), "Called"},
      {EventShelterUsed().ToString(), "Called"},
      {EventReachCar().ToString(), "Called"},
      {EventNewMeet(EFieldObject::Witch).ToString(), "Called"},
      {EventSpawnRequest({SpawnToZone{EFieldObject::Dog, ESpawnZone::XXX, ESpawnDepth::Both, 2}}).ToString(),
       "Called"},
      {EventRunFinished().ToString(), "Called"},
      {EventVampireBlood(1.5f).ToString(), "Amout: 1.5"},
      {EventSideMissionCompleted().ToString(), "EventSideMissionCompleted"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// The three constructor arguments differ in type or are read back one by one, and the spawn
// request must hold exactly one order before its first element is read.
TEST(RunEventsTest, FieldsKeepWhatTheConstructorGot) {
  EventObjectDestroyed destroyed(EFieldObject::Fat, EWeapon::Minigun, false);
  EXPECT_EQ(destroyed.FieldObjectType(), EFieldObject::Fat);
  EXPECT_EQ(destroyed.WeaponType(), EWeapon::Minigun);
  EXPECT_FALSE(destroyed.IsBlow());
  EventSpawnRequest request({SpawnToZone{EFieldObject::Hunter, ESpawnZone::XXX, ESpawnDepth::Both, 4}});
  ASSERT_EQ(request.SpawnRequest().size(), 1u);
  EXPECT_EQ(request.SpawnRequest()[0].Object, EFieldObject::Hunter);
  EXPECT_EQ(EventNewMeet(EFieldObject::Jockey).Meet(), EFieldObject::Jockey);
}

TEST(RunEventsTest, RemovingAllRunSubscribersEmptiesEveryListAndAllowsNewSubscriptions) {
  // Only the address of judge matters: it is the owner passed to Subscribe and the sender passed
  // to Publish. Its value is not used.
  int judge = 0;
  int calls = 0;
  core::Subscribe<EventGiveDamage>(&judge,
                                   [&](const EventGiveDamage& e) { calls += static_cast<int>(e.Damage()); });
  core::Subscribe<EventSpawnRequest>(&judge, [&](const EventSpawnRequest&) { ++calls; });
  core::Subscribe<EventSideMissionCompleted>(&judge, [&](const EventSideMissionCompleted&) { ++calls; });
  // The damage handler adds the amount and the other two add 1, so a total of exactly 2 shows that
  // just the damage handler ran, and ran once.
  core::Publish(&judge, EventGiveDamage(2));
  EXPECT_EQ(calls, 2);

  RemoveAllRunEventSubscribers();
  EXPECT_EQ(core::BusEventManager<EventGiveDamage>::Count(), 0u);
  EXPECT_EQ(core::BusEventManager<EventSpawnRequest>::Count(), 0u);
  EXPECT_EQ(core::BusEventManager<EventSideMissionCompleted>::Count(), 0u);
  // Published after the lists were emptied: a handler that survived would raise the total to 3.
  core::Publish<EventSideMissionCompleted>(&judge);
  EXPECT_EQ(calls, 2);

  engine::LogCapture capture;
  // The same owner subscribes to the same event again, which must not log an error now that its
  // earlier subscription is gone.
  core::Subscribe<EventGiveDamage>(&judge, [&](const EventGiveDamage&) { ++calls; });
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
  // The handler captures a local of this test by reference, so it must leave the bus before the
  // test returns.
  RemoveAllRunEventSubscribers();
}

}  // namespace
}  // namespace game
