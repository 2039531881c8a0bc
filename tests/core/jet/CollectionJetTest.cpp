/*
 * Pins down when the list and dictionary containers notify their listeners. Listeners write each
 * notification to a log as text, and the tests compare its exact order or its length. A mutation
 * reports a change even when the content stays the same, whereas a call that throws reports
 * nothing and leaves the content as it was. Added list items are reported one by one before the
 * general change and the typed change with the whole list.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/jet/DictionaryJet.h"
#include "core/jet/ListJet.h"

namespace core {
namespace {

// A list jet with every notification recorded in order.
class ListJetTest : public ::testing::Test {
 protected:
  // The count is read inside the listener, so the log shows how far the list had grown at the
  // moment of each report.
  void SetUp() override {
    subs.push_back(jet.OnValueAdded.Subscribe([this](const int& v) {
      log.push_back("added " + std::to_string(v) + " of " + std::to_string(jet.Count()));
    }));
    subs.push_back(jet.OnChanged.Subscribe([this] { log.push_back("changed"); }));
    subs.push_back(jet.OnValueChanged.Subscribe(
        [this](const std::vector<int>& l) { log.push_back("list " + std::to_string(l.size())); }));
  }
  // Returns the entries so far and empties the log, so the next check sees new notifications
  // alone.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  ListJet<int> jet;
  std::vector<std::string> log;
  // Declared last and therefore destroyed first, which removes the listeners before the log they
  // write to goes away.
  std::vector<Subscription> subs;
};

TEST_F(ListJetTest, AddReportsTheItemThenTheChange) {
  jet.Add(7);
  EXPECT_EQ(Take(), (std::vector<std::string>{"added 7 of 1", "changed", "list 1"}));
}

TEST_F(ListJetTest, AddRangeAddsAllItemsBeforeReportingEach) {
  jet.Add(1);
  Take();
  jet.AddRange(std::vector<int>{4, 5, 6});
  // Each report says "of 4" because all three items were appended to the single existing one
  // before the first report.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"added 4 of 4", "added 5 of 4", "added 6 of 4", "changed", "list 4"}));
  // The argument refers to the storage that is being extended, so appending must not read from it
  // after it has been reallocated.
  jet.AddRange(jet.Items());  // a range from the list itself
  EXPECT_EQ(jet.Items(), (std::vector<int>{1, 4, 5, 6, 1, 4, 5, 6}));
  Take();
  jet.AddRange({});
  EXPECT_EQ(Take(), (std::vector<std::string>{"changed", "list 8"}));
}

TEST_F(ListJetTest, EveryMutationNotifiesEvenWithoutAChange) {
  jet.Clear();
  EXPECT_EQ(Take(), (std::vector<std::string>{"changed", "list 0"}));
  EXPECT_FALSE(jet.Remove(3));
  EXPECT_EQ(Take(), (std::vector<std::string>{"changed", "list 0"}));
  jet.AddRange({3, 1, 2});
  Take();
  EXPECT_TRUE(jet.Remove(1));
  jet.Insert(0, 9);
  // Index 3 equals the count at this point, which Insert accepts as appending. The list goes from
  // {3, 2} to {9, 3, 2}, then {9, 3, 2, 8}, and SetAt turns the 3 into 4.
  jet.Insert(3, 8);
  jet.SetAt(1, 4);
  EXPECT_EQ(jet.Items(), (std::vector<int>{9, 4, 2, 8}));
  jet.Sort();
  EXPECT_EQ(jet.Items(), (std::vector<int>{2, 4, 8, 9}));
  jet.RemoveAt(0);
  EXPECT_EQ(Take().size(), 12u);  // six mutations, two notifications each
  EXPECT_EQ(jet[0], 4);
  EXPECT_TRUE(log.empty());  // reading does not notify
  int sum = 0;
  for (int v : jet) sum += v;
  // After the sort and RemoveAt(0) the list is {4, 8, 9}, which adds up to 21.
  EXPECT_EQ(sum, 21);
}

TEST_F(ListJetTest, BadIndexThrowsAndNotifiesNothing) {
  jet.Add(1);
  Take();
  EXPECT_THROW(jet.RemoveAt(1), std::out_of_range);
  // With one item, 1 is the last index Insert accepts, so 2 is the first bad one; for the other
  // calls 1 is already out of range.
  EXPECT_THROW(jet.Insert(2, 0), std::out_of_range);
  EXPECT_THROW(jet.SetAt(5, 0), std::out_of_range);
  EXPECT_THROW((void)jet[1], std::out_of_range);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(jet.Count(), 1u);
}

TEST(DictionaryJetTest, MutationsNotifyAndFailuresDoNot) {
  DictionaryJet<std::string, int> jet;
  std::vector<std::string> log;
  auto u = jet.OnChanged.Subscribe([&] { log.push_back("changed"); });
  auto t = jet.OnValueChanged.Subscribe(
      [&](const std::map<std::string, int>& m) { log.push_back("map " + std::to_string(m.size())); });
  jet.Add("b", 2);
  jet.Set("a", 1);
  jet.Set("a", 3);  // replaces
  EXPECT_EQ(log, (std::vector<std::string>{"changed", "map 1", "changed", "map 2", "changed", "map 2"}));
  log.clear();
  // Add refuses an existing key, while Set above replaced its value. The 3 stays in place.
  EXPECT_THROW(jet.Add("a", 5), std::invalid_argument);
  EXPECT_THROW((void)jet["zz"], std::out_of_range);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(jet["a"], 3);
  EXPECT_EQ(jet.Find("zz"), nullptr);
  EXPECT_FALSE(jet.Remove("zz"));  // absent key: no failure, still notifies
  jet.Clear();
  jet.Clear();
  // The failed Remove and the two Clear calls each give two notifications, the second Clear on an
  // already empty map included.
  EXPECT_EQ(log.size(), 6u);
  EXPECT_EQ(jet.Count(), 0u);
}

TEST(DictionaryJetTest, EnumeratesKeysInKeyOrder) {
  DictionaryJet<int, std::string> jet;
  jet.Set(3, "c");
  jet.Set(1, "a");
  jet.Set(2, "b");
  // Iterating yields the keys and not key-value pairs.
  std::vector<int> keys(jet.begin(), jet.end());
  EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(jet.NonCastedValue().has_value());
}

}  // namespace
}  // namespace core
