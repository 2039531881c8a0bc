#include "engine/storage/PrefStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sqlite3.h>

#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = std::filesystem::temp_directory_path() /
           ("dl_prefstore_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            std::to_string(::getpid()) + "_" + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
  }
  void TearDown() override { std::filesystem::remove_all(_dir); }
  std::filesystem::path File() const { return _dir / "prefs.sqlite"; }
  std::filesystem::path _dir;
};

TEST_F(PrefStoreTest, EntriesSurviveReopening) {
  {
    PrefStore store(File());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.Get("a"), std::nullopt);
    EXPECT_TRUE(store.Set("a", "1"));
    EXPECT_TRUE(store.Set("b", "two"));
    EXPECT_TRUE(store.Set("a", "one"));  // overwrite
    EXPECT_TRUE(store.Set("empty", ""));
    EXPECT_TRUE(store.Flush());
  }
  PrefStore store(File());
  EXPECT_EQ(store.Get("a"), "one");
  EXPECT_EQ(store.GetString("b"), "two");
  EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.Get("empty"), "");
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b", "empty"}));
  EXPECT_TRUE(store.Delete("a"));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.Delete("a"));  // deleting a missing entry is fine
}

TEST_F(PrefStoreTest, KeysAndValuesAreDataNeverSql) {
  PrefStore store(File());
  const std::string nasty = "x'); DROP TABLE prefs; --";
  const std::string binary("a\0b\xff", 4);
  EXPECT_TRUE(store.Set(nasty, nasty));
  EXPECT_TRUE(store.Set("bin", binary));
  EXPECT_EQ(store.Get(nasty), nasty);
  EXPECT_EQ(store.Get("bin"), binary);
  EXPECT_EQ(store.Keys().size(), 2u);
}

TEST_F(PrefStoreTest, SetAllIsAllOrNothing) {
  PrefStore store(File());
  ASSERT_TRUE(store.Set("keep", "old"));
  EXPECT_TRUE(store.SetAll({{"keep", "new"}, {"other", "x"}}));
  EXPECT_EQ(store.Get("keep"), "new");
  EXPECT_EQ(store.Get("other"), "x");
  EXPECT_TRUE(store.SetAll({}));

  // Make the write of one entry fail half-way through a batch: nothing of the batch remains.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'bad' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  LogCapture log;
  EXPECT_FALSE(store.SetAll({{"keep", "changed"}, {"fresh", "1"}, {"bad", "2"}, {"late", "3"}}));
  EXPECT_TRUE(log.Contains("cannot write an entry", LogLevel::Error));
  EXPECT_EQ(store.Get("keep"), "new");
  EXPECT_FALSE(store.HasKey("fresh"));
  EXPECT_FALSE(store.HasKey("late"));
  // The store stays usable.
  EXPECT_TRUE(store.Set("after", "ok"));
  EXPECT_EQ(PrefStore(File()).Get("after"), "ok");
}

TEST_F(PrefStoreTest, AnUnreadableFileIsMovedAsideAndANewStoreStarts) {
  {
    std::ofstream out(File(), std::ios::binary);
    out << std::string(4096, 'Z');
  }
  LogCapture log;
  PrefStore store(File());
  EXPECT_TRUE(store.IsOpen());
  EXPECT_TRUE(log.Contains("was unreadable", LogLevel::Error));
  EXPECT_TRUE(store.Set("a", "b"));
  int damaged = 0;
  for (const auto& e : std::filesystem::directory_iterator(_dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) ++damaged;
  EXPECT_EQ(damaged, 1);
}

TEST_F(PrefStoreTest, AStoreThatCannotOpenFailsQuietlyOnEveryCall) {
  LogCapture log;
  PrefStore store(_dir / "no" / "such" / "folder" / "prefs.sqlite");
  EXPECT_FALSE(store.IsOpen());
  EXPECT_FALSE(store.Set("a", "b"));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.Get("a"), std::nullopt);
  EXPECT_FALSE(store.SetAll({{"a", "b"}}));
  EXPECT_TRUE(log.Contains("Preference store", LogLevel::Error));
}

}  // namespace
}  // namespace engine
