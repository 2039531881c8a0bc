/*
 * Checks how MissionJudgeLogic turns run events into progress on a main task and an optional side
 * task, and how a finished main task ends the run. The fixture puts a mission into Global,
 * registers a judge for it, and each test then publishes events on the bus and reads back
 * progress, completion flags, callbacks or stars. The run's state is static (the links in A,
 * Global, the bus, the time scale), so it is reset before and after each test. Tests that need the
 * player or the passing of time call World() before Judge() and advance the scene frame by frame.
 */
#include "game/missions/MissionJudgeLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/BusEventManager.h"
#include "core/root/BaseA.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/scene/GameObject.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/events/EventFewZombieKill.h"
#include "game/events/EventGiveDamage.h"
#include "game/events/EventObjectDestroyed.h"
#include "game/events/EventPlayerMetersChange.h"
#include "game/events/EventReachCar.h"
#include "game/events/EventRunFinished.h"
#include "game/events/EventShelterUsed.h"
#include "game/events/EventSideMissionCompleted.h"
#include "game/events/EventTakeAmmoBox.h"
#include "game/events/RunEvents.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerPosition.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace game {
namespace {

using core::Publish;

// A judge on a mission given by its tasks, registered the way the run scene registers it.
class JudgeTest : public ::testing::Test {
 protected:
  // The position is created after ResetRunLinks(), so that the reset cannot discard it.
  // RunInProgress is set by hand because no run scene does it here.
  void SetUp() override {
    core::BaseA::ResetForTests();
    RemoveAllRunEventSubscribers();
    A::ResetRunLinks();
    A::PlayerPosition = std::make_shared<PlayerPosition>();
    Global::RunInProgress = true;
  }
  // The judge goes first, while the scene, the links and the bus still stand. Some tests
  // unregister it themselves, hence the check. The time scale goes back to 1 because one test sets
  // it to 0.
  void TearDown() override {
    if (core::BaseA::HasLogic<MissionJudgeLogic>()) core::BaseA::UnregisterLogic<MissionJudgeLogic>();
    world.reset();
    A::ResetRunLinks();
    RemoveAllRunEventSubscribers();
    core::TimeScaleManager::SetGameScale(1.0f);
    Global::ResetForTests();
    core::BaseA::ResetForTests();
  }
  // The judge is constructed without arguments, so the mission must already be in Global when the
  // judge is registered. A test that calls this in a loop unregisters the previous judge first.
  MissionJudgeLogic& Judge(MissionTask main, std::optional<MissionTask> side = std::nullopt) {
    auto holder = std::make_shared<MissionParamsHolder>();
    holder->Mission.Tasks = {std::move(main)};
    holder->Mission.SideTask = std::move(side);
    Global::SetCurrentMission(holder);
    auto& judge = core::BaseA::RegisterLogic(std::make_unique<MissionJudgeLogic>());
    // Counts the judge's request to end the run and announces the finish on the bus, so the judge
    // meets its own end by the same event as an end from elsewhere.
    judge.EndRun = [this] {
      ++ends;
      Publish<EventRunFinished>(this, EventRunFinished());
    };
    return judge;
  }
  // A headless scene with the player (health and the player component) for the timed end and stars.
  void World() {
    // A::Player points into this scene and is valid only until world.reset(), so users of the
    // player build a new world for each case.
    world = std::make_unique<enginetest::HeadlessWorld>([](engine::Scene& s) {
      auto* go = engine::GameObject::Create("Player", &s);
      go->AddComponent<PlayerHealth>();
      A::Player = go->AddComponent<Player>();
    });
  }
  // Without further arguments this is a plain Thumper kill. An empty weapon means that no weapon
  // is credited, and `blow` marks a victim of an explosion.
  static void Kill(EFieldObject kind, std::optional<EWeapon> weapon = EWeapon::Thumper, bool blow = false) {
    Publish<EventObjectDestroyed>(nullptr, EventObjectDestroyed(kind, weapon, blow));
  }
  std::unique_ptr<enginetest::HeadlessWorld> world;
  // Counts calls of EndRun only; a finish that a test publishes itself does not raise it.
  int ends = 0;
};

// Both tasks get the same kind and target, so one run of the events must move main and side
// progress alike.
TEST_F(JudgeTest, EachEventMakesProgressOnTheTaskKindsItConcerns) {
  // `z` narrows the task to a weapon or an object kind by its enum name; empty means no
  // restriction. `events` runs once the judge is registered, and `progress` is what both tasks
  // must then show.
  struct Case {
    const char* name;
    EMissionType type;
    std::string z;
    std::function<void()> events;
    float progress;
  };
  // Metres replace the progress and never lower it, damage is summed, and the other kinds count
  // events. Reaching the car is the exception: it jumps to a fixed 100000, whatever distance was
  // run.
  const std::vector<Case> cases = {
      {"metres set walk", EMissionType::WalkNMeters, "",
       [] {
         Publish<EventPlayerMetersChange>(nullptr, EventPlayerMetersChange(40));
         Publish<EventPlayerMetersChange>(nullptr, EventPlayerMetersChange(12));  // never goes down
       },
       40},
      {"metres set fog", EMissionType::SurviveInFog, "",
       [] { Publish<EventPlayerMetersChange>(nullptr, EventPlayerMetersChange(77)); }, 77},
      {"damage adds up", EMissionType::GiveNDamage, "",
       [] {
         // Fractions are kept: 12.5 + 30 = 42.5.
         Publish<EventGiveDamage>(nullptr, EventGiveDamage(12.5f));
         Publish<EventGiveDamage>(nullptr, EventGiveDamage(30));
       },
       42.5f},
      {"any zombie kill", EMissionType::KillNZombiesUseZWeapon, "",
       [] {
         Kill(EFieldObject::Man);
         // With no weapon named in the task, a zombie killed without a credited weapon counts too,
         // so Man and Fat make 2.
         Kill(EFieldObject::Fat, std::nullopt);
         Kill(EFieldObject::Barrel);  // not a zombie
         Kill(EFieldObject::BoxAKA);
       },
       2},
      {"kills with the named weapon only", EMissionType::KillNZombiesUseZWeapon, "Shotgun",
       [] {
         // The two Shotgun kills count, one of them a blow, so the blow flag does not matter here.
         // The Thumper kill and the one without a weapon are left out, which gives 2.
         Kill(EFieldObject::Man, EWeapon::Shotgun);
         Kill(EFieldObject::Man, EWeapon::Thumper);
         Kill(EFieldObject::Man, std::nullopt);
         Kill(EFieldObject::Man, EWeapon::Shotgun, true);
       },
       2},
      {"blown zombies", EMissionType::BlowNZombies, "",
       [] {
         // Only the three blown men count: the fourth man was not blown, and the barrel was blown
         // but is no zombie.
         for (int i = 0; i < 3; ++i) Kill(EFieldObject::Man, std::nullopt, true);
         Kill(EFieldObject::Man);
         Kill(EFieldObject::Barrel, std::nullopt, true);
       },
       3},
      {"destroyed by kind", EMissionType::DestroyNByZType, "Barrel",
       [] {
         Kill(EFieldObject::Barrel);  // not a zombie, but the kind task counts every kind
         Kill(EFieldObject::Man);
       },
       1},
      {"zombies of one kind", EMissionType::DestroyNByZType, "Fat",
       [] {
         Kill(EFieldObject::Fat);
         Kill(EFieldObject::Man);
         Kill(EFieldObject::Fat);
       },
       2},
      {"car reached", EMissionType::RunToCarNDistance, "",
       [] { Publish<EventReachCar>(nullptr, EventReachCar()); }, 100000},
      {"ammunition boxes", EMissionType::TakeNAmmoBoxes, "",
       [] {
         Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
         Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
       },
       2},
      {"double kills", EMissionType::DoubleKillsN, "",
       [] {
         // A triple kill also counts as a double one, so the groups of 2 and 3 give 2.
         Publish<EventFewZombieKill>(nullptr, EventFewZombieKill(2));
         Publish<EventFewZombieKill>(nullptr, EventFewZombieKill(3));
       },
       2},
      {"triple kills", EMissionType::TrippleKillsN, "",
       [] {
         // The group of 2 is too small here, so only the group of 3 counts.
         Publish<EventFewZombieKill>(nullptr, EventFewZombieKill(2));
         Publish<EventFewZombieKill>(nullptr, EventFewZombieKill(3));
       },
       1},
      {"kills from shelters", EMissionType::KillNZombiesFromShelters, "",
       [] {
         // The judge looks at the shelter flag at the moment of each kill, so the first kill, made
         // outside, is not counted. The flag is cleared at the end because the later cases share
         // the same PlayerPosition.
         Kill(EFieldObject::Man);
         A::PlayerPosition->SetInShelter(true);
         Kill(EFieldObject::Man);
         Kill(EFieldObject::Man);
         A::PlayerPosition->SetInShelter(false);
       },
       2},
      {"other kinds ignored", EMissionType::UseShelterNCount, "",
       [] {
         // A shelter task moves on EventShelterUsed alone among the events in this file, so a kill
         // and an ammunition box leave it at 0.
         Kill(EFieldObject::Man);
         Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A target of 1e9 is out of reach for all the cases, so no task completes and no delayed end
    // gets in the way.
    auto& judge = Judge(MissionTask(c.type, 1e9f, c.z, 10), MissionTask(c.type, 1e9f, c.z, 5));
    c.events();
    EXPECT_FLOAT_EQ(judge.MainProgress(), c.progress);
    EXPECT_FLOAT_EQ(judge.SideProgress(), c.progress);
    // The next case registers its own judge, and its progress has to start from 0.
    core::BaseA::UnregisterLogic<MissionJudgeLogic>();
  }
}

// No metres event is published by hand: moving the player with SetZ is enough to bring the walk
// task forward. Metres are rounded to the nearest whole one, so 50.4 shows as 50 and 50.6 as 51.
TEST_F(JudgeTest, WalkAndShelterSpacingUseThePlayersAbsoluteZ) {
  auto& judge = Judge(MissionTask(EMissionType::WalkNMeters, 1000, "", 10),
                      MissionTask(EMissionType::UseShelterNCount, 10, "", 5));
  // Collects each value the judge reports for the main task, so a report too many would show up as
  // well as a wrong number.
  std::vector<float> shown;
  judge.MainUpdatedNProgress = [&](float v) { shown.push_back(v); };
  // The run scene starts the player at Z = 0: his Z is the run's metres.
  A::PlayerPosition->SetZ(50.4f);
  EXPECT_FLOAT_EQ(judge.MainProgress(), 50);
  A::PlayerPosition->SetZ(50.6f);  // a new whole metre
  EXPECT_EQ(shown, (std::vector<float>{50, 51}));
  // Shelter uses within 2 m count once.
  Publish<EventShelterUsed>(nullptr, EventShelterUsed());
  // By the metres shown, the first use was at 51, so 53 is 2 m on and still the same shelter,
  // while 54 is 3 m on and counts as a second use.
  A::PlayerPosition->SetZ(53.0f);  // 2 m on: the same shelter
  Publish<EventShelterUsed>(nullptr, EventShelterUsed());
  EXPECT_FLOAT_EQ(judge.SideProgress(), 1);
  A::PlayerPosition->SetZ(54.0f);  // 3 m on: a new use
  Publish<EventShelterUsed>(nullptr, EventShelterUsed());
  EXPECT_FLOAT_EQ(judge.SideProgress(), 2);
}

// The second box completes the side task, and boxes three to five must not announce it again. The
// main task counts kills, so the boxes leave it open.
TEST_F(JudgeTest, TheSideTaskCompletesOnceAndTheRunGoesOn) {
  auto& judge = Judge(MissionTask(EMissionType::KillNZombiesUseZWeapon, 50, "", 10),
                      MissionTask(EMissionType::TakeNAmmoBoxes, 2, "", 5));
  int published = 0, actions = 0;
  // The scoped subscription ends with the test body, so the handler cannot outlive the counter it
  // captures by reference.
  auto sub = core::SubscribeScoped<EventSideMissionCompleted>(this, [&](const auto&) { ++published; });
  judge.SideMissionCompletedAction = [&] { ++actions; };
  for (int i = 0; i < 5; ++i) Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
  EXPECT_EQ(published, 1);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(judge.IsSideMissionCompleted);
  EXPECT_FALSE(judge.IsMainMissionCompleted);
  EXPECT_FLOAT_EQ(judge.SideProgress(), 5);  // progress keeps rising
}

// The second box completes the task. The third comes before the delayed end, so it still raises
// the progress to 3 but must not call the completion action again.
TEST_F(JudgeTest, TheMainTaskEndsTheRunAfterTwoAndAHalfRealSeconds) {
  World();
  auto& judge = Judge(MissionTask(EMissionType::TakeNAmmoBoxes, 2, "", 10));
  int completed = 0;
  judge.MainMissionCompletedAction = [&] { ++completed; };
  Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
  EXPECT_FALSE(judge.IsMainMissionCompleted);
  Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
  Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
  EXPECT_TRUE(judge.IsMainMissionCompleted);
  EXPECT_EQ(completed, 1);
  // Completing the main task makes the player immune to damage, so a late hit cannot spoil the
  // result while the end is pending.
  EXPECT_TRUE(A::Player->GetHealth()->IsUntouch());
  // Real time: a paused game does not hold the end back.
  core::TimeScaleManager::SetGameScale(0.0f);
  // At 60 frames a second, 140 frames stay below the 2.5 s delay, and the 20 that follow bring the
  // time to 2.67 s, past it.
  world->Frames(140);  // 2.33 s
  EXPECT_EQ(ends, 0);
  world->Frames(20);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(judge.EndedByJudge());
  // Another 3.3 s, longer than the delay itself, show that the end does not repeat.
  world->Frames(200);
  EXPECT_EQ(ends, 1);
  // No progress after the end.
  Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
  EXPECT_FLOAT_EQ(judge.MainProgress(), 3);
}

// If something else ends the run during the judge's delay, the pending end is dropped: EndRun is
// not called and EndedByJudge() stays false.
TEST_F(JudgeTest, TheEndIsTakenOnce) {
  struct Case {
    const char* name;
    std::function<void()> before;  // what ends the run before the judge's delay is over
  };
  // Death() is called directly because the completed task has already made the player immune to
  // ordinary hits. The finish published by the first case does not count in `ends`, which only
  // EndRun raises.
  const std::vector<Case> cases = {
      {"ended from the pause screen", [this] { Publish<EventRunFinished>(this, EventRunFinished()); }},
      {"the player died", [] { A::Player->GetHealth()->Death(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ends = 0;
    World();
    auto& judge = Judge(MissionTask(EMissionType::TakeNAmmoBoxes, 1, "", 10));
    Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
    ASSERT_TRUE(judge.IsMainMissionCompleted);
    // Half a second, well inside the 2.5 s delay. The 300 frames after `before` add 5 s, so a
    // pending end would have had time to fire.
    world->Frames(30);
    c.before();
    world->Frames(300);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(judge.EndedByJudge());
    // The same order as in TearDown: the judge leaves before the world whose player it deals with.
    core::BaseA::UnregisterLogic<MissionJudgeLogic>();
    world.reset();
  }
}

// A target of 1 makes the first box complete the task, so the judge is unregistered while its end
// is still pending. After that neither a new event nor 5 s of frames may reach a callback.
TEST_F(JudgeTest, TeardownDropsTheCallbacksAndThePendingEnd) {
  World();
  auto& judge = Judge(MissionTask(EMissionType::TakeNAmmoBoxes, 1, "", 10));
  int shown = 0;
  judge.MainUpdatedNProgress = [&](float) { ++shown; };
  Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
  EXPECT_EQ(shown, 1);
  core::BaseA::UnregisterLogic<MissionJudgeLogic>();
  Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());  // published during teardown: reaches nothing
  world->Frames(300);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(ends, 0);
}

// One box completes the side task and three the main task, so the box count alone selects what is
// done.
TEST_F(JudgeTest, StarsForMainPerfectAndSide) {
  // `stars` lists main, perfect and side in that order. Perfect needs the main task as well as an
  // unhurt player, which is why one box without a hit earns the side star alone.
  struct Case {
    const char* name;
    int boxes;
    bool hurt;
    MissionStars stars;
    int total;
  };
  const std::vector<Case> cases = {
      {"nothing done", 0, false, {false, false, false}, 0},
      {"side only", 1, false, {false, false, true}, 1},
      {"main and side, unhurt", 3, false, {true, true, true}, 3},
      {"main and side, hit once", 3, true, {true, false, true}, 2},
      {"hurt, side only", 1, true, {false, false, true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World();
    auto& judge = Judge(MissionTask(EMissionType::TakeNAmmoBoxes, 3, "", 10),
                        MissionTask(EMissionType::TakeNAmmoBoxes, 1, "", 5));
    // The hit has to come before the boxes: once the main task is complete the player takes no
    // more damage, and the perfect star could not be lost.
    if (c.hurt) A::Player->GetHealth()->TakeDamage(5, false);
    for (int i = 0; i < c.boxes; ++i) Publish<EventTakeAmmoBox>(nullptr, EventTakeAmmoBox());
    EXPECT_EQ(judge.GetMissionResult(), c.stars);
    EXPECT_EQ(judge.GetMissionResult().GetTotalStars(), c.total);
    core::BaseA::UnregisterLogic<MissionJudgeLogic>();
    world.reset();
  }
}

// The target is 0, so a plain comparison of progress with target would complete the task at once.
// A Free task must stay open even after 500 m.
TEST_F(JudgeTest, AFreeRunIsNeverCompleted) {
  auto& judge = Judge(MissionTask(EMissionType::Free, 0, "", 0));
  EXPECT_FALSE(judge.IsMission());
  Publish<EventPlayerMetersChange>(nullptr, EventPlayerMetersChange(500));
  EXPECT_FALSE(judge.IsMainMissionCompleted);
}

}  // namespace
}  // namespace game
