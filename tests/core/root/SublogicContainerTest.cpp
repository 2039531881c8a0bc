/*
 * Checks a container that owns sublogics, drives them and finds them by a text token. Registering
 * hands over ownership and returns a plain pointer, which the tests use only while the sublogic is
 * still registered. The second half covers removal from inside the update walk, where the
 * container must neither visit removed entries nor destroy the one that is running.
 */
#include <gtest/gtest.h>

#include <regex>

#include "core/root/SublogicContainer.h"
#include "engine/base/Log.h"

using namespace core;

namespace {

// Counts init and uninit through pointers to the test's own variables, so the totals can still be
// read after the container has dropped the object.
struct Counter : BaseSublogic {
  int* inits;
  int* uninits;
  int updates = 0;
  Counter(int* i, int* u) : inits(i), uninits(u) {}
  void HandleInit() override { ++*inits; }
  void HandleUninit() override { ++*uninits; }
  void HandleUpdate() override { ++updates; }
};

TEST(SublogicContainer, HoldsSeveralOfATypeByTokenAndUnregistersByToken) {
  int inits = 0, uninits = 0;
  SublogicContainer box;
  auto* a = box.RegisterSublogic(std::make_unique<Counter>(&inits, &uninits));
  auto* b = box.RegisterSublogic(std::make_unique<Counter>(&inits, &uninits));
  EXPECT_EQ(inits, 2);
  EXPECT_NE(a->Token(), b->Token());
  // The pattern is a lower-case version 4 UUID: the third group starts with 4 and the fourth with
  // 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(
      a->Token(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
  EXPECT_EQ(&box.Sublogic<Counter>(b->Token()), b);
  box.ExecuteUpdate();
  EXPECT_EQ(a->updates + b->updates, 2);
  box.UnregisterSublogic(a->Token());
  EXPECT_EQ(uninits, 1);
  EXPECT_EQ(box.SublogicsList<Counter>().size(), 1u);

  engine::LogCapture log;
  // An unknown token is logged as an error and leaves the remaining sublogic in place.
  box.UnregisterSublogic("no-such-token");
  EXPECT_TRUE(log.Contains("not finded sublogic", engine::LogLevel::Error));
  EXPECT_EQ(box.SublogicsList<Counter>().size(), 1u);
  box.UnregisterAll();
  EXPECT_EQ(uninits, 2);
  EXPECT_TRUE(box.SublogicsList<Counter>().empty());
}

}  // namespace

namespace {

// Removes itself (and optionally every other sublogic) from its container while it is driven.
struct SelfRemoving : BaseSublogic {
  SublogicContainer* box = nullptr;
  bool all = false;
  int* updates = nullptr;
  std::string note = "driven";
  void HandleUpdate() override {
    ++*updates;
    // With all set, the first of three removes the other two before their turn, giving one update;
    // otherwise each removes only itself, giving three.
    if (all)
      box->UnregisterAll();
    else
      box->UnregisterSublogic(Token());
    note = "still here";  // its own members stay valid until the walk is over
  }
};

TEST(SublogicContainer, ASublogicMayUnregisterItselfOrAllWhileDriven) {
  for (bool all : {false, true}) {
    int updates = 0;
    SublogicContainer box;
    for (int i = 0; i < 3; ++i) {
      auto s = std::make_unique<SelfRemoving>();
      s->box = &box;
      s->all = all;
      s->updates = &updates;
      box.RegisterSublogic(std::move(s));
    }
    box.ExecuteUpdate();
    EXPECT_EQ(updates, all ? 1 : 3) << (all ? "the rest were removed before their turn"
                                            : "each removed itself");
    EXPECT_TRUE(box.SublogicsList<SelfRemoving>().empty());
    // A second walk over the emptied container must not change the count.
    box.ExecuteUpdate();
    EXPECT_EQ(updates, all ? 1 : 3);
  }
}

}  // namespace
