/*
 * Tests the SQLite preference store and the lock that keeps a data folder to one holder. Direct
 * writes report their result at once, while batches handed over with Post report failures later,
 * through Flush; either way a batch is committed whole or not at all. Failures are provoked with
 * damaged files and a trigger in the database, and several results are read back through a second
 * connection to prove that they are on disk.
 */
#include "engine/storage/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/FolderLock.h"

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
  // From now on every transaction that writes an entry named "bad" fails (a trigger refuses it).
  void RefuseEntriesNamedBad() const {
    // Uses its own connection while the store under test stays open. The trigger is part of the
    // database file, so it also acts on the store's connection.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'bad' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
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
  // The length is given because the text holds a zero byte; without it the string would end after
  // "a". The byte 0xff is not valid UTF-8, so values must be kept as raw bytes.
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
  RefuseEntriesNamedBad();
  LogCapture log;
  // The refused entry stands between others in the list, so the checks cover an overwrite, a new
  // entry before it and one after it; "keep" must fall back to the value from before the batch.
  EXPECT_FALSE(store.SetAll({{"keep", "changed"}, {"fresh", "1"}, {"bad", "2"}, {"late", "3"}}));
  EXPECT_TRUE(log.Contains("cannot write an entry", LogLevel::Error));
  EXPECT_EQ(store.Get("keep"), "new");
  EXPECT_FALSE(store.HasKey("fresh"));
  EXPECT_FALSE(store.HasKey("late"));
  // The store stays usable.
  EXPECT_TRUE(store.Set("after", "ok"));
  EXPECT_EQ(PrefStore(File()).Get("after"), "ok");
}

// Every file of the folder with its contents.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // Relative paths as keys and full bytes as values make two snapshots differ when a file is
    // added, removed, renamed or changed.
    files[e.path().lexically_relative(dir).string()] = s.str();
  }
  return files;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(PrefStoreTest, UnreadableAndEmptyFilesAreMovedAsideWithoutOverwritingEarlierCopies) {
  // Three damaged stores in a row (within one second): each copy is kept under its own name.
  const std::string contents[] = {std::string(4096, 'Z'), "", std::string(4096, 'Y')};
  for (const auto& bytes : contents) {
    WriteFile(File(), bytes);
    LogCapture log;
    PrefStore store(File());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(log.Contains("was unreadable", LogLevel::Error));
    if (bytes.empty()) {
      EXPECT_TRUE(log.Contains("the file is empty", LogLevel::Error));
    }
    EXPECT_TRUE(store.Set("a", "b"));
  }
  std::vector<std::string> kept;
  for (const auto& [name, bytes] : Snapshot(_dir))
    if (name.find(".damaged-") != std::string::npos) kept.push_back(bytes);
  // Sorting makes the comparison independent of the copies' names: the empty content comes first,
  // then the Y block, then the Z block, which is contents[1], [2], [0].
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{contents[1], contents[2], contents[0]}));
}

TEST_F(PrefStoreTest, ReadingOnlyChangesNothingOnDisk) {
  {
    PrefStore writer(File());
    ASSERT_TRUE(writer.Set("a", "1"));
  }
  // The good store has to come first, since the later cases overwrite its file.
  struct Case {
    const char* what;
    std::string bytes;  // the store file's contents; "keep" leaves the good store
    bool opens;
    const char* reason;
  } cases[] = {
      {"a good store", "keep", true, ""},
      {"not a database", std::string(4096, 'Z'), false, "cannot be read"},
      {"an empty file", "", false, "the file is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bytes != "keep") WriteFile(File(), c.bytes);
    const auto before = Snapshot(_dir);
    {
      // Unlike the default mode, reading only does not move a damaged file aside or replace it;
      // the store stays closed and Error names the reason and the path.
      PrefStore store(File(), PrefStore::Access::ReadOnly);
      EXPECT_EQ(store.IsOpen(), c.opens);
      EXPECT_TRUE(store.IsReadOnly());
      EXPECT_NE(store.Error().find(c.reason), std::string::npos) << store.Error();
      if (c.opens) {
        EXPECT_EQ(store.Get("a"), "1");
        EXPECT_FALSE(store.Set("a", "2"));
        EXPECT_FALSE(store.Post({{"a", "3"}}));
      } else {
        EXPECT_NE(store.Error().find(File().string()), std::string::npos) << store.Error();
      }
    }
    // Compared after the reader is destroyed, so helper files it left behind would be noticed too.
    EXPECT_EQ(Snapshot(_dir), before);
  }
  PrefStore missing(_dir / "other.sqlite", PrefStore::Access::ReadOnly);
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_NE(missing.Error().find("there is no store"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(_dir / "other.sqlite"));
}

TEST_F(PrefStoreTest, ReadingWhileAWriterHasTheStoreOpenSeesItsCommits) {
  PrefStore writer(File());
  ASSERT_TRUE(writer.Set("a", "1"));
  ASSERT_TRUE(writer.Post({{"a", "2"}, {"b", "x"}}));
  // Post only hands the batch over; Flush waits for the commit, so the reader opened next must
  // find it.
  ASSERT_TRUE(writer.Flush());
  PrefStore reader(File(), PrefStore::Access::ReadOnly);
  ASSERT_TRUE(reader.IsOpen()) << reader.Error();
  EXPECT_EQ(reader.Get("a"), "2");
  EXPECT_EQ(reader.Get("b"), "x");
}

TEST_F(PrefStoreTest, HandedOverBatchesCommitInOrderAllOrNothing) {
  PrefStore store(File());
  ASSERT_TRUE(store.Set("keep", "0"));
  // Reads wait for what was handed over before them.
  for (int i = 1; i <= 200; ++i)
    ASSERT_TRUE(store.Post({{"keep", std::to_string(i)}, {"n" + std::to_string(i % 7), "x"}}));
  EXPECT_EQ(store.Get("keep"), "200");
  EXPECT_EQ(PrefStore(File()).Get("keep"), "200");  // on disk for another connection

  // One batch that fails is refused whole, the batches around it are written.
  RefuseEntriesNamedBad();
  LogCapture log;
  ASSERT_TRUE(store.Post({{"before", "1"}}));
  // Post returns true here as well: it says that the batch was taken, not that it will be written.
  // The refusal shows up at Flush.
  ASSERT_TRUE(store.Post({{"keep", "torn"}, {"bad", "2"}}));
  ASSERT_TRUE(store.Post({{"after", "3"}}));
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.Flush());  // reports each failure once
  // The total is kept after Flush has reported the failure, and the batch of two entries counts
  // once.
  EXPECT_EQ(store.RefusedWrites(), 1u);
  EXPECT_EQ(store.Get("keep"), "200");
  EXPECT_FALSE(store.HasKey("bad"));
  EXPECT_EQ(store.Get("before"), "1");
  EXPECT_EQ(store.Get("after"), "3");
  EXPECT_TRUE(log.Contains("not written", LogLevel::Error));
}

TEST_F(PrefStoreTest, TheFolderLockIsExclusiveAndGoesWithItsHolder) {
  std::string error;
  auto first = FolderLock::TryAcquire(_dir, error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(FolderLock::TryAcquire(_dir, error));
  EXPECT_NE(error.find("another copy of the game is using the data folder " + _dir.string()),
            std::string::npos);
  // A process that dies holding it (here: a child killed at once) leaves the folder free.
  first.reset();
  // The parent gave up its lock before the fork, so the child starts with none and has to take its
  // own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string e;
    std::unique_ptr<FolderLock> held;
    while (!(held = FolderLock::TryAcquire(_dir, e))) usleep(1000);
    pause();
    // Leaves without running the fixture's teardown or the rest of the tests in the child.
    _exit(0);
  }
  // Wait until the child holds it, then kill it.
  bool childHolds = false;
  for (int i = 0; i < 2000 && !childHolds; ++i) {
    // A probe that succeeds returns a temporary, which frees the lock again at the end of this
    // statement. The pause after it, 3 ms against the child's 1 ms, gives the child time to get
    // in; 2000 rounds allow about 6 seconds.
    childHolds = !FolderLock::TryAcquire(_dir, error);
    if (!childHolds) usleep(3000);
  }
  EXPECT_TRUE(childHolds);
  kill(child, SIGKILL);
  int status = 0;
  // SIGKILL lets no destructor run, so the system has to release the lock; waiting for the child
  // makes sure that has happened before the next attempt.
  waitpid(child, &status, 0);
  EXPECT_TRUE(FolderLock::TryAcquire(_dir, error)) << error;
  EXPECT_FALSE(FolderLock::TryAcquire(_dir / "missing", error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(PrefStoreTest, AStoreThatCannotOpenFailsQuietlyOnEveryCall) {
  LogCapture log;
  // Missing parent folders are not created, so the store does not open, and the calls below return
  // their failure values.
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
