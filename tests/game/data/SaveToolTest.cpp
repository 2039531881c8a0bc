/*
 * Runs the save command-line tool inside the test process and checks its exit code, its output and
 * what is left in the data folder. A typical case stores records through Prefs, calls RunSaveTool
 * by way of Run, then calls Start() to look at the result as the game would load it. Exit code 0
 * means done, 1 a command that failed or refused, and 2 wrong usage. The failure cases also
 * compare raw store entries or digests of whole folders, because a refused command must leave them
 * untouched. The data folder, the storage password and the started game are shared by the process,
 * so cases that change them put them back before going on.
 */
#include "game/data/SaveTool.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/serialization/Parser.h"
#include "engine/crypto/Crypto.h"
#include "engine/meta/Json.h"
#include "engine/storage/FolderLock.h"
#include "tests/game/data/PrefsFixture.h"

namespace game {
namespace {

using core::PrefsCore;

class SaveToolTest : public PrefsFixture {
 protected:
  // Takes the arguments without a program name; the leading "save" may be left out, as most tests
  // do. Both streams are captured on each run, even when the caller passes no string for them.
  int Run(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Nothing may return between starting and fetching the captures, since GoogleTest allows one
    // active capture per stream and the next Run would abort.
    const int code = RunSaveTool(args);
    const std::string o = ::testing::internal::GetCapturedStdout();
    const std::string e = ::testing::internal::GetCapturedStderr();
    // Assigned, not appended, so a string reused over several runs holds the output of the last
    // one.
    if (out) *out = o;
    if (err) *err = e;
    return code;
  }
  // A file that cannot be opened gives an empty string, not an error.
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(SaveToolTest, ShowPrintsEveryStoredRecordUnderItsKey) {
  Prefs::Money->Coins = 321;
  Prefs::Settings->FpsLimit = 50;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  ASSERT_TRUE(Prefs::Save(*Prefs::Settings));
  std::string out;
  ASSERT_EQ(Run({"save", "show", "--data-dir", _dir.string()}, &out), 0);
  const auto json = core::Parser::ParseJson(out);
  EXPECT_EQ(json.size(), 3u);  // version, settings, money
  EXPECT_EQ(json["SettingsPrefs_v1"]["FpsLimit"], 50);
  EXPECT_EQ(json["VersionPrefs"]["Version"], 2);
  EXPECT_TRUE(json["FK7_v1"]["FK397"].contains("h"));
  // Searched in the raw text because parsing drops the whitespace that is being checked.
  EXPECT_NE(out.find("\n  \"FK7_v1\": {\n"), std::string::npos);  // indented
}

TEST_F(SaveToolTest, ShowNamesAnUnreadableRecordAndFails) {
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  // Written straight to the store under the name the record would have, so that reading this one
  // record fails while its neighbours stay good.
  ASSERT_TRUE(Store().Set(PrefsCore::EntryName("RH01_v1_b5"), "not an entry"));
  std::string out, err;
  EXPECT_EQ(Run({"show"}, &out, &err), 1);
  EXPECT_NE(err.find("RH01_v1_b5 cannot be read"), std::string::npos);
  EXPECT_TRUE(core::Parser::ParseJson(out).contains("FK7_v1"));  // the others are still shown

  Start();  // the game meets the damaged entry and keeps it aside
  EXPECT_EQ(Run({"show"}, &out, &err), 1);
  EXPECT_NE(err.find("kept damaged entry " + PrefsCore::EntryName("RH01_v1_b5") + PrefsCore::kBackupInfix),
            std::string::npos);
  // The kept entry is reported by its stored name, so the message also has to give the record it
  // belongs to.
  EXPECT_NE(err.find("(of RH01_v1_b5)"), std::string::npos);
}

TEST_F(SaveToolTest, ExportThenImportRestoresTheSynchronisedRecords) {
  Prefs::Money->Gems = 77;
  Prefs::Mission->LastMissionIndexDone = 8;
  Prefs::Settings->FpsLimit = 20;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  ASSERT_TRUE(Prefs::Save(*Prefs::Mission));
  ASSERT_TRUE(Prefs::Save(*Prefs::Settings));
  const auto file = _dir / "backup.json";
  ASSERT_EQ(Run({"export", file.string()}), 0);
  const auto map = core::Parser::ParseJson(Read(file));
  EXPECT_EQ(map.size(), 3u);  // version, mission, money: the settings stay on the device

  // Values that differ from the exported ones, so an import that did nothing would be noticed:
  // Gems must go from 1 back to 77, while FpsLimit must stay at 99 and not return to 20.
  Prefs::Money->Gems = 1;
  Prefs::Mission->LastMissionIndexDone = 1;
  Prefs::Settings->FpsLimit = 99;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  ASSERT_TRUE(Prefs::Save(*Prefs::Mission));
  ASSERT_TRUE(Prefs::Save(*Prefs::Settings));
  std::string out;
  ASSERT_EQ(Run({"import", file.string()}, &out), 0);
  // Loads the records from the store again; the checks below are about what was imported, not what
  // the test last set in memory.
  Start();
  EXPECT_EQ(Prefs::Money->Gems.Value(), 77);
  EXPECT_EQ(Prefs::Mission->LastMissionIndexDone.Value(), 8);
  EXPECT_EQ(Prefs::Settings->FpsLimit, 99);
  EXPECT_EQ(PrefsCore::Version(), 3);
}

TEST_F(SaveToolTest, ABadImportChangesNothing) {
  Prefs::Money->Gems = 5;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  // The stored text is compared rather than the Gems value, so any change to the entry shows.
  const auto before = Store().Get(PrefsCore::EntryName("FK7_v1_b5"));
  const auto file = _dir / "bad.json";
  // The money record's key with a value that is not JSON; a text with no record of the game at all.
  for (const char* text :
       {"", "not json", "{\"Rks3X3YxX2I1\":\"AAAA\"}", "{\"Rks3X2YxX2I1\":\"AAAA\"}", "{}", "[]"}) {
    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // tool finds exactly this text.
    std::ofstream(file) << text;
    std::string err;
    EXPECT_EQ(Run({"import", file.string()}, nullptr, &err), 1) << text;
    EXPECT_NE(err.find("nothing was changed"), std::string::npos) << text;
    EXPECT_EQ(Store().Get(PrefsCore::EntryName("FK7_v1_b5")), before) << text;
  }
  std::string err;
  EXPECT_EQ(Run({"import", (_dir / "missing.json").string()}, nullptr, &err), 1);
  EXPECT_NE(err.find("cannot read"), std::string::npos);
}

// Every file below a folder with a digest of its contents, to compare a data folder before and after
// a command. The folder's lock file is left out: a writing command makes it before it may refuse.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  // A missing folder and an empty one both give an empty map.
  if (!std::filesystem::exists(dir, ec)) return files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (e.path().filename() == engine::FolderLock::kFileName) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // Subfolders get an entry too, so one that a command creates shows up as a difference even
    // when it is empty.
    files[e.path().lexically_relative(dir).string()] =
        std::to_string(s.str().size()) + " bytes, " + engine::Crypto::Md5HexUpper(s.str());
  }
  return files;
}

TEST_F(SaveToolTest, BadFoldersAndFilesFailWithTheirReasonAndChangeNothing) {
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  Start();  // the store is closed cleanly (as after a game) when the tool opens its own
  engine::PrefStore::Reopen();
  const auto store = _dir / "prefs.sqlite";
  // Outside the data folder, so these files do not appear in its snapshot; they are compared by a
  // snapshot of their own.
  const auto work = _dir.string() + "_work";  // files of the cases, beside the data folder
  std::filesystem::create_directories(work);
  std::ofstream(work + "/plain.txt") << "x";
  // 5 << 20 is 5242880 bytes, the size the expected message quotes, and above the 4 MB limit.
  std::ofstream(work + "/big.json") << std::string(5 << 20, ' ');
  const auto damaged = work + "/damaged";
  std::filesystem::create_directories(damaged);
  // Without SQLite's file header this is refused as "not a database".
  std::ofstream(damaged + "/prefs.sqlite") << std::string(4096, 'Z');
  const auto empty = work + "/empty";
  std::filesystem::create_directories(empty);
  // SQLite itself takes a zero-length file for a new, empty database, so this case depends on the
  // tool's own check.
  std::ofstream(empty + "/prefs.sqlite") << "";
  const auto bare = work + "/bare";
  std::filesystem::create_directories(bare);
  // Some arguments are chosen with care. The path through "/../" spells the store's location
  // differently, so comparing the texts of the paths would miss it. The "-wal" file is SQLite's
  // write-ahead log, which belongs to the store. /dev/zero never ends, so it must be refused
  // before it is read to the end.
  struct Case {
    std::vector<std::string> args;
    std::string reason;  // part of the one line on standard error
  } cases[] = {
      {{"show", "--data-dir", work + "/missing"}, "there is no data folder"},
      {{"show", "--data-dir", work + "/plain.txt"}, "plain.txt is not a folder"},
      {{"show", "--data-dir", damaged}, "damaged/prefs.sqlite cannot be read: file is not a database"},
      {{"show", "--data-dir", empty}, "empty/prefs.sqlite cannot be read: the file is empty"},
      {{"show", "--data-dir", bare}, "there is no store at " + bare + "/prefs.sqlite"},
      {{"export", work + "/out.json", "--data-dir", damaged}, "nothing exported"},
      {{"export", work + "/out.json", "--data-dir", work + "/missing"}, "there is no data folder"},
      {{"export", work}, "cannot write " + work + ": it is a folder"},
      {{"export", work + "/no/such/out.json"},
       "cannot write " + work + "/no/such/out.json: No such file or directory"},
      {{"export", store.string()}, "it is the save store itself"},
      {{"export", store.string() + "-wal"}, "it is the save store journal itself"},
      {{"export", _dir.string() + "/../" + _dir.filename().string() + "/prefs.sqlite"},
       "it is the save store"},
      {{"import", "/dev/zero"}, "/dev/zero: it is not a regular file"},
      {{"import", work}, "it is not a regular file"},
      {{"import", work + "/big.json"}, "big.json is 5242880 bytes, more than any save export (4 MB)"},
      {{"import", work + "/missing.json"},
       "cannot read " + work + "/missing.json: No such file or directory"},
      {{"import", work + "/plain.txt"}, "holds no saved record; nothing was changed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const auto before = Snapshot(_dir), workBefore = Snapshot(work);
    std::string out, err;
    EXPECT_EQ(Run(c.args, &out, &err), 1);
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    // "Success" is the system's text for error number 0, and would mean that a failure was
    // reported without its real cause.
    EXPECT_EQ(err.find("Success"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // An empty object would make a store that cannot be read look like one without records.
    EXPECT_EQ(out.find("{}"), std::string::npos) << out;
    EXPECT_EQ(Snapshot(_dir), before);
    EXPECT_EQ(Snapshot(work), workBefore);
    // A case with --data-dir would otherwise redirect the later cases that pass none.
    engine::Paths::SetDataDir(_dir, false);  // back to the fixture's folder
  }
  std::filesystem::remove_all(work);
}

TEST_F(SaveToolTest, ShowAndExportReadWhileTheGameRunsButImportRefuses) {
  Prefs::Money->Gems = 42;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  // Brings the saved record to the database before the tool reads it.
  ASSERT_TRUE(Store().Flush());
  // The game holds its folder's lock and keeps its store open.
  std::string error;
  auto lock = engine::FolderLock::TryAcquire(_dir, error);
  ASSERT_TRUE(lock) << error;
  const auto file = _dir.string() + "_backup.json";
  std::string out, err;
  EXPECT_EQ(Run({"show"}, &out), 0);
  EXPECT_TRUE(core::Parser::ParseJson(out).contains("FK7_v1"));
  Start();
  ASSERT_EQ(Run({"export", file}), 0);
  Start();
  const auto before = Store().Get(PrefsCore::EntryName("FK7_v1_b5"));
  EXPECT_EQ(Run({"import", file}, &out, &err), 1);
  EXPECT_NE(err.find("another copy of the game is using the data folder " + _dir.string()), std::string::npos)
      << err;
  // This command writes as well, so it must respect the same lock as import.
  EXPECT_EQ(Run({"restore-kept"}, &out, &err), 1);
  EXPECT_NE(err.find("another copy of the game"), std::string::npos) << err;
  Start();
  EXPECT_EQ(Store().Get(PrefsCore::EntryName("FK7_v1_b5")), before);
  // The same import succeeds once the lock is released, which shows that the lock alone was the
  // reason for refusing.
  lock.reset();
  EXPECT_EQ(Run({"import", file}, &out, &err), 0) << err;
  std::filesystem::remove(file);
}

TEST_F(SaveToolTest, AStoreThatRefusesTheRecordsIsBlamedNotTheFile) {
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  const auto file = _dir / "backup.json";
  ASSERT_EQ(Run({"export", file.string()}), 0);
  Start();
  ASSERT_TRUE(Store().Flush());
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((_dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // The trigger is stored in the database file, so it also acts on the tool's connection. It
    // fires when the existing money row is updated; RAISE(ABORT) undoes that statement and passes
    // its text on as the error. A store that wrote with REPLACE instead of an update would not set
    // it off.
    ASSERT_EQ(
        sqlite3_exec(
            db, "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk says no'); END",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  std::string err;
  EXPECT_EQ(Run({"import", file.string()}, nullptr, &err), 1);
  EXPECT_NE(err.find("did not take the records"), std::string::npos) << err;
  EXPECT_NE(err.find("disk says no"), std::string::npos) << err;
  // The export file is good, so the message must not blame it.
  EXPECT_EQ(err.find("not a valid"), std::string::npos) << err;
}

TEST_F(SaveToolTest, AWrongPasswordChangesNothingAndRestoreKeptBringsEntriesBack) {
  Prefs::Money->Gems = 31;
  Prefs::Mission->LastMissionIndexDone = 6;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  ASSERT_TRUE(Prefs::Save(*Prefs::Mission));
  const auto file = _dir.string() + "_backup.json";
  ASSERT_EQ(Run({"export", file}), 0);
  Start();
  engine::PrefStore::Reopen();
  const auto before = Snapshot(_dir);

  std::string out, err;
  // A number too large for 64 bits could not be turned back into the digits that were typed, so
  // the setting must be refused and not converted.
  std::ofstream(_dir / "settings.json")
      << R"({"storage_password": 1234567890123456789012345678901234567890})";
  EXPECT_EQ(Run({"show"}, &out, &err), 1);
  EXPECT_NE(err.find("is a number or true/false, not a text"), std::string::npos) << err;
  // Removed before the environment variable is tried, and so that the snapshot below can match.
  std::filesystem::remove(_dir / "settings.json");
  setenv("DREADLANE_STORAGE_PASSWORD", "not the password of these saves", 1);
  EXPECT_EQ(Run({"import", file}, &out, &err), 1);
  EXPECT_NE(err.find("can be deciphered with the storage password in force"), std::string::npos) << err;
  EXPECT_EQ(Run({"show"}, &out, &err), 1);
  EXPECT_NE(err.find("FK7_v1_b5 cannot be read"), std::string::npos) << err;
  EXPECT_EQ(Snapshot(_dir), before);

  // What an earlier game did with a wrong password: every entry kept aside, new ones written over.
  Start();
  Prefs::Money->Gems = 1;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  ASSERT_TRUE(Store().Flush());
  unsetenv("DREADLANE_STORAGE_PASSWORD");
  Start();  // back on the right password: the new entries are unreadable and kept aside too
  // The entry holding 1 was written with the wrong password, so it does not load and Gems is back
  // at its default.
  EXPECT_EQ(Prefs::Money->Gems.Value(), 0);
  engine::PrefStore::Reopen();
  // Two money entries have been kept aside by now, one with Gems 31 and one with 1. Only the first
  // can be read with the password in force, and the 31 checked below shows that it was the one
  // chosen.
  EXPECT_EQ(Run({"restore-kept"}, &out, &err), 0) << err;
  EXPECT_NE(
      out.find("Restored FK7_v1_b5 from " + PrefsCore::EntryName("FK7_v1_b5") + PrefsCore::kBackupInfix),
      std::string::npos)
      << out;
  Start();
  EXPECT_EQ(Prefs::Money->Gems.Value(), 31);
  EXPECT_EQ(Prefs::Mission->LastMissionIndexDone.Value(), 6);
  engine::PrefStore::Reopen();
  // The command must fail on a missing folder without creating it.
  EXPECT_EQ(Run({"restore-kept", "--data-dir", _dir.string() + "_none"}, &out, &err), 1);
  EXPECT_FALSE(std::filesystem::exists(_dir.string() + "_none"));
  std::filesystem::remove_all(_dir.string() + "_none");
  std::filesystem::remove(file);
}

TEST_F(SaveToolTest, UsageErrors) {
  // Covers a missing or unknown command, too few or too many arguments, an unknown option, and an
  // option whose value is missing or not accepted.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"save"},
                                             {"frobnicate"},
                                             {"export"},
                                             {"import", "a", "b"},
                                             {"show", "x"},
                                             {"show", "--data-dir"},
                                             {"show", "--verbose"},
                                             {"show", "--log-level"},
                                             {"show", "--log-level", "loud"},
                                             {"restore-kept", "x"}}) {
    std::string err;
    EXPECT_EQ(Run(args, nullptr, &err), 2);
    EXPECT_NE(err.find("usage: dreadlane save"), std::string::npos);
  }
  std::string out;
  // Help that was asked for is no error: the same usage text goes to standard output with code 0.
  EXPECT_EQ(Run({"--help"}, &out), 0);
  EXPECT_EQ(out, SaveToolUsage());
}

}  // namespace
}  // namespace game
