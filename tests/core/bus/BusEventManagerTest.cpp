/*
 * Checks the typed event bus: who is called on a publication, in which order, and what the history
 * records. A subscriber is an address paired with a callback and a priority, and callbacks mostly
 * append to the fixture's log, which is compared after Send. The subscriber list and the history
 * are static and outlive a test, so the fixture resets them on both sides. Several tests change
 * the list or the history switch from inside a callback, where the rules on timing and removal
 * matter. Scoped subscriptions add ownership: the subscription ends with its handle.
 */
#include "core/bus/BusEventManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/bus/Buses.h"
#include "engine/base/Log.h"
#include "engine/meta/Calendar.h"

namespace core {
namespace {

struct Ping : IGlobalEvent {
  int Value = 0;
  // The history stores this text as EventToString, so the value of a past event can be checked
  // there.
  std::string ToString() const { return "Value: " + std::to_string(Value); }
};

// Every test starts and ends with an empty list and the history off.
class BusTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    // Callbacks capture the test object and its locals by reference, so one left in the static
    // list would refer to a finished test.
    BusEventManager<Ping>::RemoveAllSubscribers();
    BusEventHistoryStorage::IsEnable = false;
    BusEventHistoryStorage::Clear();
    // One test sets the calendar to a fixed time; this ends that for the next test.
    engine::Calendar::Reset();
  }
  static void Send(int v) {
    Ping e;
    e.Value = v;
    Publish(nullptr, e);
  }
  std::vector<std::string> log;
  // Only the addresses count. The values are never read.
  int a = 0, b = 0, c = 0;  // subscriber identities
};

TEST_F(BusTest, CallsHigherPrioritiesFirst) {
  int d = 0;
  Subscribe<Ping>(
      &a, [&](const Ping&) { log.push_back("5"); }, 5);
  Subscribe<Ping>(
      &b, [&](const Ping&) { log.push_back("0"); }, 0);
  Subscribe<Ping>(
      &c, [&](const Ping&) { log.push_back("10"); }, 10);
  // Same priority as the first subscriber: equal priorities keep the order of subscribing, so 5,
  // 0, 10, 5 are called as 10, 5, 5 later, 0.
  Subscribe<Ping>(
      &d, [&](const Ping&) { log.push_back("5 later"); }, 5);
  Send(1);
  EXPECT_EQ(log, (std::vector<std::string>{"10", "5", "5 later", "0"}));
}

TEST_F(BusTest, SecondSubscriptionIsRefusedAndMissingOneIsReported) {
  engine::LogCapture capture;
  Subscribe<Ping>(&a, [&](const Ping& e) { log.push_back("first " + std::to_string(e.Value)); });
  Subscribe<Ping>(
      &a, [&](const Ping&) { log.push_back("second"); }, 10);
  EXPECT_TRUE(capture.Contains("Subscriber already exist", engine::LogLevel::Error));
  Send(3);
  // The refused call changed neither the callback nor the priority of the first subscription.
  EXPECT_EQ(log, (std::vector<std::string>{"first 3"}));

  capture.Clear();
  Unsubscribe<Ping>(&b);
  EXPECT_TRUE(capture.Contains("Subscriber not exist", engine::LogLevel::Error));
  Unsubscribe<Ping>(&a);
  // The one error is from the missing &b. Removing &a, which was subscribed, adds none.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
  Send(4);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(BusTest, SubscriberCanSubscribeAgainAfterRemoveAllSubscribers) {
  engine::LogCapture capture;
  Subscribe<Ping>(&a, [&](const Ping&) { log.push_back("old"); });
  BusEventManager<Ping>::RemoveAllSubscribers();
  Send(1);  // nobody: nothing happens
  Subscribe<Ping>(&a, [&](const Ping&) { log.push_back("new"); });
  Send(2);
  EXPECT_EQ(log, (std::vector<std::string>{"new"}));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(BusTest, HistoryRecordsEachPublicationOnlyWhenSwitchedOn) {
  Subscribe<Ping>(
      &a, [](const Ping&) {}, 0);
  // Subscribed second but with priority 3 against 0, so the record must list &b before &a: the
  // call order, not the order of subscribing.
  Subscribe<Ping>(
      &b, [](const Ping&) {}, 3);
  Send(1);
  EXPECT_TRUE(BusEventHistoryStorage::RecordsOf<Ping>().empty());

  engine::meta::LocalDateTime at;
  // A fixed instant, 24 * 365 * 50 = 438000 hours after the epoch, so that PublishTime can be
  // compared exactly.
  at.Utc = engine::meta::LocalDateTime::TimePoint(std::chrono::hours(24 * 365 * 50));
  engine::Calendar::UseManual(at);  // the records are stamped by the calendar
  BusEventHistoryStorage::IsEnable = true;
  Publish(&c, [] {
    Ping e;
    e.Value = 7;
    return e;
  }());
  // The first record must still show {&b, &a} after this, so a record keeps its own copy of the
  // subscribers.
  BusEventManager<Ping>::RemoveAllSubscribers();
  Send(8);  // recorded although nobody listens

  const auto& records = BusEventHistoryStorage::RecordsOf<Ping>();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Publisher, &c);
  EXPECT_EQ(records[0].Subscribers, (std::vector<const void*>{&b, &a}));
  EXPECT_EQ(records[0].EventToString, "Value: 7");
  EXPECT_EQ(records[0].PublishTime, at);
  EXPECT_TRUE(records[1].Subscribers.empty());
  EXPECT_EQ(records[1].EventToString, "Value: 8");
  // Records are grouped by event type: two publications of Ping make one group.
  EXPECT_EQ(BusEventHistoryStorage::EventToPublishRecords().size(), 1u);
}

// The publication stopwatch runs only with the history on; switching the history inside a publication
// leaves it balanced.
TEST_F(BusTest, PublishingTimeCountsOnlyPublicationsWithTheHistoryOn) {
  // A busy wait on the steady clock lasts at least 200 microseconds, which gives the lower bound
  // for the timed publications.
  auto spin = [] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
    while (std::chrono::steady_clock::now() < until) {
    }
  };
  std::function<void()> inside = spin;
  // The callback goes through inside by reference, so the test can swap its behaviour without
  // subscribing again.
  Subscribe<Ping>(&a, [&](const Ping&) { inside(); });
  // The stopwatch is a running total, so the checks compare differences from an earlier reading
  // and not absolute values.
  const auto start = BusEventHistoryStorage::PublishingTime();
  Send(1);
  EXPECT_EQ(BusEventHistoryStorage::PublishingTime(), start) << "history off: no clock read";

  BusEventHistoryStorage::IsEnable = true;
  Send(2);
  const auto timed = BusEventHistoryStorage::PublishingTime();
  EXPECT_GE(timed - start, std::chrono::microseconds(200));

  inside = [&] {
    spin();
    BusEventHistoryStorage::IsEnable = false;  // switched off inside a timed publication
  };
  Send(3);
  const auto afterOff = BusEventHistoryStorage::PublishingTime();
  EXPECT_GE(afterOff - timed, std::chrono::microseconds(200))
      << "the publication that began timed ends timed";
  inside = [&] {
    BusEventHistoryStorage::IsEnable = true;  // switched on inside an untimed one
    spin();
  };
  // The publication has to begin with the history off; whether it is timed is settled at its
  // start, so the switch inside must add nothing to the total.
  BusEventHistoryStorage::IsEnable = false;
  Send(4);
  EXPECT_EQ(BusEventHistoryStorage::PublishingTime(), afterOff);
  inside = spin;
  // The previous callback left the history on, so this publication is timed from its beginning.
  Send(5);
  EXPECT_GE(BusEventHistoryStorage::PublishingTime() - afterOff, std::chrono::microseconds(200));
}

TEST_F(BusTest, SubscribersChangingTheListDuringAPublication) {
  int late = 0;
  // Declared outside the callback, because a scoped subscription ends with its handle and would
  // otherwise be gone before the second Send.
  BusSubscription lateSub;
  Subscribe<Ping>(
      &a,
      [&](const Ping&) {
        log.push_back("a");
        Unsubscribe<Ping>(&a);  // itself
        Unsubscribe<Ping>(&c);  // another, not reached yet
        // Priority 100 would place it before everyone, yet it is not called in the running
        // publication. Additions count from the next one, while the removals above work at once: c
        // is skipped.
        lateSub = SubscribeScoped<Ping>(
            &late, [&](const Ping&) { log.push_back("late"); }, 100);
      },
      10);
  Subscribe<Ping>(
      &b, [&](const Ping&) { log.push_back("b"); }, 5);
  Subscribe<Ping>(
      &c, [&](const Ping&) { log.push_back("c"); }, 0);
  Send(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  log.clear();
  Send(2);  // the late subscriber now stands first by its priority
  EXPECT_EQ(log, (std::vector<std::string>{"late", "b"}));
  EXPECT_EQ(BusEventManager<Ping>::Subscribers(), (std::vector<const void*>{&late, &b}));
}

// A component of the run: it subscribes while it lives and is never called once destroyed.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  std::function<void()> onPing;
  // Declared last and so destroyed first: the subscription ends before the name and the callback
  // it uses are gone.
  BusSubscription sub;
  Listener(std::vector<std::string>* l, std::string n, int order) : log(l), name(std::move(n)) {
    // The object's own address is both the identity and what the lambda captures, so a Listener
    // must not move while subscribed.
    sub = SubscribeScoped<Ping>(
        this,
        [this](const Ping&) {
          log->push_back(name);
          if (onPing) onPing();
        },
        order);
  }
};

TEST_F(BusTest, DestroyedSubscriberIsNeverCalled) {
  auto first = std::make_unique<Listener>(&log, "first", 10);
  auto second = std::make_unique<Listener>(&log, "second", 0);
  // Priority 10 runs before 0, so second is destroyed before its turn and must be skipped although
  // the publication had begun with it.
  first->onPing = [&] { second.reset(); };  // destroys a subscriber later in the same publication
  Send(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  first.reset();
  Send(2);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(BusEventManager<Ping>::Count(), 0u);
}

TEST_F(BusTest, ResetSubscriptionEndsItAndLetsTheObjectSubscribeAgain) {
  engine::LogCapture capture;
  Listener pooled(&log, "pooled", 0);
  pooled.sub.Reset();  // returned to the pool
  Send(1);
  EXPECT_TRUE(log.empty());
  // The same address subscribes anew without the "already exist" error, so Reset really freed its
  // place.
  pooled.sub = SubscribeScoped<Ping>(&pooled, [&](const Ping&) { log.push_back("reused"); });
  Send(2);
  EXPECT_EQ(log, (std::vector<std::string>{"reused"}));

  // After RemoveAllSubscribers a stale subscription ends quietly and leaves a newer one of the same object.
  BusEventManager<Ping>::RemoveAllSubscribers();
  EXPECT_FALSE(pooled.sub.Active());
  Subscribe<Ping>(&pooled, [&](const Ping&) { log.push_back("plain"); });
  // Both subscriptions use the address of pooled, so the stale handle cannot go by the address
  // alone when it decides what to remove.
  pooled.sub.Reset();
  Send(3);
  EXPECT_EQ(log.back(), "plain");
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

TEST_F(BusTest, ThrowingSubscriberStopsThePublication) {
  Subscribe<Ping>(
      &a, [&](const Ping&) { throw std::runtime_error("handler failed"); }, 10);
  Subscribe<Ping>(
      &b, [&](const Ping&) { log.push_back("b"); }, 0);
  // The exception passes through Publish to the sender, and b, lower in priority, is not reached.
  EXPECT_THROW(Send(1), std::runtime_error);
  EXPECT_TRUE(log.empty());
  Unsubscribe<Ping>(&a);  // the list is no longer in a publication: removal is immediate
  Send(2);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(BusTest, PublishWithoutDataSendsADefaultEventAndNestedPublicationsWork) {
  std::vector<int> values;
  Subscribe<Ping>(&a, [&](const Ping& e) {
    values.push_back(e.Value);
    // Sends from inside the running callback. The inner event has Value 5, not 0, so the nesting
    // stops after one level.
    if (e.Value == 0) Send(5);
  });
  // With no event given, a default Ping is sent, whose Value is 0.
  Publish<Ping>(&b);
  EXPECT_EQ(values, (std::vector<int>{0, 5}));
  EXPECT_EQ(Buses::Run, "Run");
}

}  // namespace
}  // namespace core
