/*
 * Checks an event list whose handlers are removed by id or through an owning subscription object.
 * Each case adds handlers that write to a local log or counter, invokes the action and compares
 * what ran. The later cases change, nest, destroy or abort an invocation from inside a handler,
 * where the rules are strictest: removals count at once, additions wait for the next invocation,
 * and a handler may end the action's life.
 */
#include "core/jet/Action.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {
namespace {

// Remove reports whether it found the handler, so a second removal with the same id and a removal
// with id 0 both return false and leave the list alone.
TEST(ActionTest, CallsHandlersInOrderAndRemovesById) {
  Action<int> action;
  std::vector<std::string> log;
  HandlerId a = action.Add([&](int v) { log.push_back("a" + std::to_string(v)); });
  action.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
  action.Invoke(1);
  EXPECT_TRUE(action.Remove(a));
  EXPECT_FALSE(action.Remove(a));
  EXPECT_FALSE(action.Remove(0));
  action.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_EQ(action.Count(), 1u);
}

TEST(ActionTest, SubscriptionRemovesItsHandlerWhenDestroyedOrReset) {
  Action<> action;
  int calls = 0;
  {
    Subscription sub = action.Subscribe([&] { ++calls; });
    EXPECT_TRUE(sub.Active());
    action.Invoke();
  }
  action.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(action.HasHandlers());

  Subscription sub = action.Subscribe([&] { ++calls; });
  // Moving hands over the duty to remove the handler. The source turns inactive, so its
  // destruction removes nothing.
  Subscription moved = std::move(sub);
  EXPECT_FALSE(sub.Active());
  EXPECT_TRUE(moved.Active());
  moved.Reset();
  action.Invoke();
  EXPECT_EQ(calls, 1);

  // A handler removed through the action leaves its subscription inactive.
  Subscription third = action.Subscribe([&] { ++calls; });
  action.Clear();
  EXPECT_FALSE(third.Active());
}

TEST(ActionTest, SubscriptionOutlivingItsActionIsHarmless) {
  Subscription sub;
  {
    Action<> action;
    sub = action.Subscribe([] {});
    EXPECT_TRUE(sub.Active());
  }
  // The subscription notices that its action is gone instead of holding on to a dead pointer.
  EXPECT_FALSE(sub.Active());
  sub.Reset();  // no crash, nothing to remove
}

// Changes of the list during an invocation: what each handler sees.
TEST(ActionTest, HandlersChangingTheListDuringAnInvocation) {
  Action<> action;
  std::vector<std::string> log;
  // Declared before the handlers because the lambdas capture the ids by reference and read them
  // during Invoke, when both have been assigned.
  HandlerId self = 0, later = 0;
  Subscription added;
  self = action.Add([&] {
    log.push_back("self");
    action.Remove(self);  // removes itself while running
  });
  action.Add([&] {
    log.push_back("remover");
    action.Remove(later);  // removes a handler not yet reached
    // The check keeps the second Invoke from replacing the subscription, which would drop the
    // first "added" handler and register another.
    if (!added.Active()) added = action.Subscribe([&] { log.push_back("added"); });
  });
  later = action.Add([&] { log.push_back("later"); });
  action.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"self", "remover"}));  // "added" waits for the next invocation
  log.clear();
  action.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "added"}));
  // Left over are the remover and the added handler.
  EXPECT_EQ(action.Count(), 2u);
}

TEST(ActionTest, NestedInvocationWalksTheCurrentHandlers) {
  Action<int> action;
  std::vector<int> log;
  action.Add([&](int depth) {
    log.push_back(depth);
    if (depth == 0) action.Invoke(1);
  });
  action.Add([&](int depth) { log.push_back(10 + depth); });
  action.Invoke(0);
  // The first handler logs 0 and starts the inner invocation, which runs completely and logs 1 and
  // 11. After that the outer one goes on to its second handler and logs 10.
  EXPECT_EQ(log, (std::vector<int>{0, 1, 11, 10}));
}

TEST(ActionTest, HandlerMayDestroyTheAction) {
  auto action = std::make_unique<Action<>>();
  int calls = 0;
  action->Add([&] {
    ++calls;
    action.reset();
  });
  action->Add([&] { ++calls; });
  action->Invoke();  // runs under AddressSanitizer in the test build
  // The second handler still runs after the first has destroyed the action: an invocation in
  // progress keeps what it needs alive and finishes its list.
  EXPECT_EQ(calls, 2);
}

TEST(ActionTest, ThrowingHandlerStopsTheInvocationAndLeavesTheListUsable) {
  Action<> action;
  std::vector<std::string> log;
  HandlerId thrower = action.Add([&] {
    log.push_back("thrower");
    throw std::runtime_error("boom");
  });
  action.Add([&] { log.push_back("next"); });
  // The exception reaches the caller of Invoke, and handlers after the thrower are skipped for
  // that invocation.
  EXPECT_THROW(action.Invoke(), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"thrower"}));
  action.Remove(thrower);  // the invocation is over: removal is immediate
  log.clear();
  action.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"next"}));
}

}  // namespace
}  // namespace core
