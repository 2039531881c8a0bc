/*
 * Checks how PrefsCore loads, saves, enciphers and synchronises records, using a PrefStore on disk
 * in a temporary directory of its own for each test. The fixture registers one synchronised
 * autosave record and one local record. Tests change them in memory, save them, then call Start
 * again to act as a restart that reads the entries back. PrefsCore is static state shared between
 * tests, so the fixture resets it before and after each one. Checks look at the raw entries and
 * the version record as well as at the records in memory.
 */
#include "core/prefs/PrefsCore.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/CustomDES.h"
#include "core/prefs/SafeInt.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/crypto/Crypto.h"
#include "engine/meta/Json.h"
#include "engine/settings/Settings.h"
#include "engine/storage/PrefStore.h"

namespace core {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Two small records standing in for the game's: one synchronised with autosave, one local only.
struct CoinsPrefs : PrefsRecord<CoinsPrefs>, AutosaveToPrefsAttribute {
  SafeInt Coins = 10;
  // The default doubles as a marker: a test that finds "new" after a load knows that the stored
  // text was not used.
  std::string Name = "new";
  std::vector<int> Done;
  std::string PrefsKey() const override { return "Coins_v1"; }
  bool IsSync() const override { return true; }
  static void Describe(engine::meta::Members<CoinsPrefs>& m) {
    // In JSON this member is called C1, not Coins, so JSON written by hand must use C1 to reach
    // it, as the unreadable-entry cases do.
    m.Field("Coins", &CoinsPrefs::Coins).Stored("C1");
    m.Field("Name", &CoinsPrefs::Name);
    m.Field("Done", &CoinsPrefs::Done);
  }
};

// The counterpart to CoinsPrefs: without the autosave base and with IsSync false, it must stay out
// of automatic saves and cloud texts.
struct LocalPrefs : PrefsRecord<LocalPrefs> {
  int Level = 3;
  // Not listed in Describe, so it is never stored and counts only the Init calls made on this one
  // object.
  int InitCalls = 0;
  std::string PrefsKey() const override { return "Local_v1"; }
  bool IsSync() const override { return false; }
  void Init() override { ++InitCalls; }
  static void Describe(engine::meta::Members<LocalPrefs>& m) { m.Field("Level", &LocalPrefs::Level); }
};

// Owns the store and lends PrefsCore a raw pointer to it, so the store has to outlive every
// PrefsCore call that uses it.
class PrefsCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A password set in the environment of whoever runs the tests would replace the default one
    // and change the outcome.
    unsetenv("DREADLANE_STORAGE_PASSWORD");
    // Process id and test name together keep tests that run in parallel processes out of each
    // other's directories.
    _dir = std::filesystem::temp_directory_path() /
           (std::string("dl_prefscore_") + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left by an aborted run could hold entries, and the first-start test needs an
    // empty store.
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    engine::Paths::SetDataDir(_dir);  // settings.json is read from here
    engine::Settings::Reload();
    OpenStore();
    Start();
  }
  // The order matters: the records are dropped and the store is detached before it is destroyed,
  // so PrefsCore is never left with a dangling pointer. The directory goes last, once the database
  // in it is closed.
  void TearDown() override {
    PrefsCore::Clear();
    PrefsCore::SavingAllow(false);
    PrefsCore::UseStore(nullptr);
    _store.reset();
    unsetenv("DREADLANE_STORAGE_PASSWORD");
    engine::Settings::Reload();
    std::filesystem::remove_all(_dir);
  }
  void OpenStore() {
    // Detaches the current store first, because the assignment below destroys whatever store the
    // fixture held.
    PrefsCore::UseStore(nullptr);
    _store = std::make_unique<engine::PrefStore>(_dir / "prefs.sqlite");
    PrefsCore::UseStore(_store.get());
  }
  // What the game does at start: load everything, then allow saving.
  void Start() {
    // Saving stays off until both records are loaded. With it on, loading a record that has no
    // entry would write its defaults and raise the version. Init comes before the registrations
    // because it supplies the postfix that becomes part of each entry's key.
    PrefsCore::Clear();
    PrefsCore::SavingAllow(false);
    PrefsCore::Init("_b5");
    PrefsCore::RegisterAndLoad<CoinsPrefs>();
    PrefsCore::RegisterAndLoad<LocalPrefs>();
    PrefsCore::SavingAllow(true);
  }
  // Takes the key without its postfix and returns the deciphered JSON, whereas _store->Get gives
  // the enciphered text.
  std::string StoredJson(const std::string& key) { return PrefsCore::LoadData(key + "_b5"); }
  std::filesystem::path _dir;
  std::unique_ptr<engine::PrefStore> _store;
};

TEST_F(PrefsCoreTest, EntryNamesDependOnlyOnKeyAndPostfix) {
  struct Case {
    const char* key;
    const char* entry;
  };
  // "CRY-" + upper-case MD5 of the key with its postfix.
  const Case cases[] = {
      {"", "CRY-D41D8CD98F00B204E9800998ECF8427E"},
      {"FK7_v1_b5", ("CRY-" + engine::Crypto::Md5HexUpper("FK7_v1_b5")).c_str()},
  };
  EXPECT_EQ(PrefsCore::EntryName(cases[0].key), cases[0].entry);
  const std::string money = PrefsCore::EntryName("FK7_v1_b5");
  // Four characters of prefix plus 32 hexadecimal digits, two for each of the 16 bytes of an MD5
  // digest.
  EXPECT_EQ(money.size(), 4u + 32u);
  EXPECT_EQ(money.rfind("CRY-", 0), 0u);
  // The search starts at index 4 because the prefix itself contains characters that are not
  // hexadecimal digits.
  EXPECT_EQ(money.find_first_not_of("0123456789ABCDEF", 4), std::string::npos);
  EXPECT_EQ(money, PrefsCore::EntryName(std::string("FK7_v1") + "_b5"));
  EXPECT_NE(money, PrefsCore::EntryName("FK7_v1_b6"));
  EXPECT_EQ(PrefsCore::GenerateMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

// Follows the version through three stages: 0 after a clean start, 1 after one save, still 1 after
// a restart with saving off, and 2 once a load with saving on has written the missing local
// record.
TEST_F(PrefsCoreTest, FirstStartWritesNothingUntilTheFirstSave) {
  EXPECT_TRUE(_store->Keys().empty());  // loaded with saving not allowed
  EXPECT_EQ(PrefsCore::Version(), 0);
  auto& coins = PrefsCore::Pref<CoinsPrefs>();
  EXPECT_EQ(coins.Coins.Value(), 10);
  coins.Coins = 25;
  // The second argument asks for the version to be raised, and the third makes the save immediate,
  // which lets it through even while saving is not allowed.
  ASSERT_TRUE(PrefsCore::Save(coins, true, false));
  EXPECT_EQ(PrefsCore::Version(), 1);
  EXPECT_EQ(_store->Keys().size(), 2u);  // the record and the version
  EXPECT_EQ(StoredJson("VersionPrefs"), R"({"Version":1})");

  Start();
  EXPECT_EQ(PrefsCore::Pref<CoinsPrefs>().Coins.Value(), 25);
  EXPECT_EQ(PrefsCore::Version(), 1);
  // Start builds a new record, so the count is 1 again and not 2.
  EXPECT_EQ(PrefsCore::Pref<LocalPrefs>().InitCalls, 1);
  EXPECT_FALSE(PrefsCore::HasKey("Local_v1_b5"));

  // A reload while saving is allowed writes the defaults of records that have no entry yet.
  PrefsCore::Clear();
  // Start left saving allowed and this sequence does not switch it off, which is the only
  // difference from calling Start again.
  PrefsCore::Init("_b5");
  PrefsCore::RegisterAndLoad<CoinsPrefs>();
  PrefsCore::RegisterAndLoad<LocalPrefs>();
  // Coins already has an entry and is only read. Writing the local defaults accounts for the
  // single step from 1 to 2.
  EXPECT_EQ(PrefsCore::Version(), 2);
  EXPECT_TRUE(PrefsCore::HasKey("Local_v1_b5"));
  EXPECT_EQ(StoredJson("VersionPrefs"), R"({"Version":2})");
}

// The first save makes the version 1. The refused save and the autosave leave both the entry and
// the version alone, and only the immediate save takes it to 2.
TEST_F(PrefsCoreTest, SavingNotAllowedChangesNothing) {
  auto& coins = PrefsCore::Pref<CoinsPrefs>();
  ASSERT_TRUE(PrefsCore::Save(coins, true, false));
  // Comparing raw cipher text is a strict check: even saving the same values again would produce a
  // different text.
  const auto before = _store->Get(PrefsCore::EntryName("Coins_v1_b5"));
  PrefsCore::SavingAllow(false);
  coins.Coins = 99;
  EXPECT_FALSE(PrefsCore::Save(coins, true, false));
  PrefsCore::SavePrefsMarkedAutoSave();
  EXPECT_EQ(PrefsCore::Version(), 1);
  EXPECT_EQ(_store->Get(PrefsCore::EntryName("Coins_v1_b5")), before);
  EXPECT_EQ(StoredJson("VersionPrefs"), R"({"Version":1})");
  // An immediate save goes through all the same.
  EXPECT_TRUE(PrefsCore::Save(coins, true, true));
  EXPECT_EQ(PrefsCore::Version(), 2);
}

// Nothing changes between the two saves, so differing entries can come only from the encryption,
// and both must decipher to the record's current JSON.
TEST_F(PrefsCoreTest, TwoSavesGiveDifferentCipherTextsThatBothDecipher) {
  auto& coins = PrefsCore::Pref<CoinsPrefs>();
  const std::string entry = PrefsCore::EntryName("Coins_v1_b5");
  ASSERT_TRUE(PrefsCore::Save(coins, false, false));
  const auto first = *_store->Get(entry);
  ASSERT_TRUE(PrefsCore::Save(coins, false, false));
  const auto second = *_store->Get(entry);
  EXPECT_NE(first, second);
  const auto password = PrefsCore::Password();
  EXPECT_EQ(CustomDES::Decrypt(first, password), CustomDES::Decrypt(second, password));
  EXPECT_EQ(CustomDES::Decrypt(first, password), coins.ToJson());
  EXPECT_EQ(PrefsCore::Version(), 0);  // neither save raised the version
}

TEST_F(PrefsCoreTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreSkipped) {
  // Writes JSON straight into the entry, bypassing the record, so that it can hold an unknown
  // member and lack known ones. SaveData expects the key with its postfix.
  ASSERT_TRUE(PrefsCore::SaveData("Coins_v1_b5", R"({"Name":"kept","Extra":[1,2]})"));
  Start();
  const auto& coins = PrefsCore::Pref<CoinsPrefs>();
  EXPECT_EQ(coins.Name, "kept");
  EXPECT_EQ(coins.Coins.Value(), 10);
  EXPECT_TRUE(coins.Done.empty());
}

// An entry enciphered under another password. About one such text in 256 passes the padding check by
// chance and deciphers to noise; take one the padding check refuses, so the reason is always the same.
std::string WrongPasswordEntry(const std::string& password) {
  for (;;) {
    std::string text = CustomDES::Encrypt(R"({"Name":"x"})", "some other password");
    std::string error;
    // An empty result alone could also mean empty text, so the error must be set too. Each Encrypt
    // call gives a fresh text, which is why trying again can succeed.
    if (CustomDES::TryDecrypt(text, password, error).empty() && !error.empty()) return text;
  }
}

// Each case puts a damaged coins entry beside a readable local one, restarts, and expects defaults
// for the first, stored values for the second, and the damaged text preserved.
TEST_F(PrefsCoreTest, UnreadableEntriesLoadDefaultsAndAreKeptAside) {
  struct Case {
    const char* what;
    std::string stored;  // raw entry value
    const char* logged;  // part of the error naming the reason
  };
  const std::string password = PrefsCore::Password();
  const std::string good = CustomDES::Encrypt(R"({"C1":{"r":1,"h":2},"Name":"x"})", password);
  const Case cases[] = {
      {"not JSON", CustomDES::Encrypt("{\"Name\": \"cut off", password), "parse error"},
      {"wrong shape", CustomDES::Encrypt(R"({"Name":5})", password), "Name: "},
      {"wrong shape of a protected number", CustomDES::Encrypt(R"({"C1":7})", password), "C1: "},
      {"not an object", CustomDES::Encrypt("[1,2,3]", password), "expected an object"},
      {"truncated Base64", good.substr(0, good.size() - 2), "cannot be deciphered"},
      {"garbage", "!!!not an entry!!!", "cannot be deciphered"},
      {"wrong password", WrongPasswordEntry(password), "cannot be deciphered"},
  };
  const std::string entry = PrefsCore::EntryName("Coins_v1_b5");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(
        _store->Set(PrefsCore::EntryName("Local_v1_b5"), CustomDES::Encrypt(R"({"Level":8})", password)));
    ASSERT_TRUE(_store->Set(entry, c.stored));
    LogCapture log;
    // Saving is off while Start loads, so the defaults now in memory are not written over the
    // damaged entry.
    Start();
    EXPECT_TRUE(log.Contains("Prefs data not parsed: Coins_v1_b5. Load default.", LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
    EXPECT_EQ(PrefsCore::Pref<CoinsPrefs>().Name, "new");
    EXPECT_EQ(PrefsCore::Pref<LocalPrefs>().Level, 8);  // the other record is untouched
    // The damaged entry is still there and a copy is kept under a backup name.
    EXPECT_EQ(_store->Get(entry), c.stored);
    // The name ends in the first 8 digits of the MD5 of the damaged text. The same damage
    // therefore maps to the same backup, while different damage gets one of its own.
    const std::string backup =
        entry + PrefsCore::kBackupInfix + engine::Crypto::Md5HexUpper(c.stored).substr(0, 8);
    EXPECT_EQ(_store->Get(backup), c.stored);
    // Meeting the same damage again keeps one copy.
    const auto count = _store->Keys().size();
    Start();
    EXPECT_EQ(_store->Keys().size(), count);
  }
}

// The password is looked up when needed, so changing the environment takes effect at the next
// load. Entries that no longer decipher stay in place, and restoring the password brings the
// values back.
TEST_F(PrefsCoreTest, TheStoragePasswordIsASetting) {
  auto& coins = PrefsCore::Pref<CoinsPrefs>();
  coins.Name = "secret";
  ASSERT_TRUE(PrefsCore::Save(coins, true, false));
  EXPECT_EQ(std::string(PrefsCore::kDefaultPassword).size(), 26u);
  EXPECT_EQ(PrefsCore::Password(), PrefsCore::kDefaultPassword);
  setenv("DREADLANE_STORAGE_PASSWORD", "an operator's own password", 1);
  EXPECT_EQ(PrefsCore::Password(), "an operator's own password");
  LogCapture log;
  Start();  // the entries were written under the shipped password: they do not decipher now
  EXPECT_EQ(PrefsCore::Pref<CoinsPrefs>().Name, "new");
  // The failed load writes errors to the log, and none of them may quote the password.
  for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("an operator's own password"), std::string::npos);
  unsetenv("DREADLANE_STORAGE_PASSWORD");
  PrefsCore::SavingAllow(false);
  Start();
  EXPECT_EQ(PrefsCore::Pref<CoinsPrefs>().Name, "secret");  // nothing was lost
}

// CheckPassword returns an empty string when the password fits and otherwise the reason for
// refusal. It must leave the set of entries unchanged either way.
TEST_F(PrefsCoreTest, APasswordThatOpensNoRecordIsRefusedBeforeAnythingChanges) {
  EXPECT_EQ(PrefsCore::CheckPassword(), "");  // nothing stored yet: any password will do
  auto& coins = PrefsCore::Pref<CoinsPrefs>();
  coins.Name = "kept";
  ASSERT_TRUE(PrefsCore::Save(coins, true, false));
  ASSERT_TRUE(_store->Flush());
  const auto keys = _store->Keys();
  struct Case {
    const char* what;
    const char* env;       // DREADLANE_STORAGE_PASSWORD, or null
    const char* settings;  // settings.json, or null
    const char* refusal;   // part of the reason; empty: the password fits
  } cases[] = {
      {"the shipped password", nullptr, nullptr, ""},
      {"another password in the environment", "an operator's own password", nullptr,
       "none of the 2 saved records"},
      {"another password in the settings", nullptr, R"({"storage_password": "not the one"})",
       "can be deciphered"},
      {"the right password as a text", nullptr, R"({"storage_password": "dreadlane-prefs-key-b5-v01"})", ""},
      {"a long number", nullptr, R"({"storage_password": 1234567890123456789012345678901234567890})",
       "is a number or true/false, not a text"},
      {"a boolean", nullptr, R"({"storage_password": true})", "not a text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.env) setenv("DREADLANE_STORAGE_PASSWORD", c.env, 1);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Reload reads it.
    if (c.settings) std::ofstream(_dir / "settings.json") << c.settings;
    engine::Settings::Reload();
    const std::string reason = PrefsCore::CheckPassword();
    // Searching for an empty string always succeeds at position 0, so this line proves nothing for
    // the accepted cases. The condition below checks those separately.
    EXPECT_NE(reason.find(c.refusal), std::string::npos) << c.refusal << " / " << reason;
    // The long number exceeds every integer type and would be parsed as a double. The reason must
    // not show that rounded form, which the user never typed.
    EXPECT_EQ(reason.find("1.2345678901234568e+39"), std::string::npos) << reason;
    if (!*c.refusal) {
      EXPECT_EQ(reason, "");
    }
    EXPECT_EQ(_store->Keys(), keys);
    // Both sources are cleared after each case, so the next one starts from the shipped password.
    unsetenv("DREADLANE_STORAGE_PASSWORD");
    std::filesystem::remove(_dir / "settings.json");
    engine::Settings::Reload();
  }
  // A damaged entry beside readable ones is damage, not a wrong password.
  ASSERT_TRUE(_store->Set(PrefsCore::EntryName("Local_v1_b5"), "garbage"));
  EXPECT_EQ(PrefsCore::CheckPassword(), "");
}

// Both records change in memory but only the marked one is written, so the version rises by one
// and the local record still has no entry.
TEST_F(PrefsCoreTest, AutosaveSavesOnlyMarkedRecordsAndRaisesTheVersionForEach) {
  auto& coins = PrefsCore::Pref<CoinsPrefs>();
  auto& local = PrefsCore::Pref<LocalPrefs>();
  EXPECT_TRUE(coins.IsAutoSave());
  EXPECT_FALSE(local.IsAutoSave());
  coins.Coins = 70;
  local.Level = 70;
  ASSERT_TRUE(PrefsCore::SavePrefsMarkedAutoSave());
  EXPECT_EQ(PrefsCore::Version(), 1);
  EXPECT_FALSE(PrefsCore::HasKey("Local_v1_b5"));
  Start();
  EXPECT_EQ(PrefsCore::Pref<CoinsPrefs>().Coins.Value(), 70);
}

// The cloud text is a JSON object whose keys and values are Base64 of the full key and of the
// record's JSON, without the encryption used in the store.
TEST_F(PrefsCoreTest, CloudTextCarriesSynchronisedRecordsOnly) {
  auto& coins = PrefsCore::Pref<CoinsPrefs>();
  coins.Name = "cloud";
  ASSERT_TRUE(PrefsCore::Save(coins, true, false));
  LogCapture log;
  const std::string text = PrefsCore::AllPrefsToSyncString();
  EXPECT_TRUE(log.Contains("To cloud data\n" + text));
  const auto map = engine::meta::Json::parse(text);
  ASSERT_EQ(map.size(), 2u);  // the version and the coins, not the local record
  // This also depends on Json keeping the order of the text: sorted, the encoded coins key, which
  // starts with Q, would come before the version key, which starts with V.
  EXPECT_EQ(map.begin().key(), engine::Crypto::Base64Encode("VersionPrefs_b5"));
  EXPECT_EQ(
      engine::Crypto::Base64Decode(map[engine::Crypto::Base64Encode("VersionPrefs_b5")].get<std::string>()),
      R"({"Version":1})");
  EXPECT_EQ(engine::Crypto::Base64Decode(map[engine::Crypto::Base64Encode("Coins_v1_b5")].get<std::string>()),
            coins.ToJson());
}

// The two saves bring the version to 2. The text then replaces the coins entry only: the unknown
// key is skipped with a warning, and the local record keeps level 5 although the text offers 1.
TEST_F(PrefsCoreTest, UnpackingWritesOnlyTheRecordsInTheText) {
  auto& coins = PrefsCore::Pref<CoinsPrefs>();
  auto& local = PrefsCore::Pref<LocalPrefs>();
  local.Level = 5;
  ASSERT_TRUE(PrefsCore::Save(local, true, false));
  coins.Name = "local";
  ASSERT_TRUE(PrefsCore::Save(coins, true, false));
  // A cloud text from another device holding only the coins record (and an unknown one).
  engine::meta::Json map = engine::meta::Json::object();
  map[engine::Crypto::Base64Encode("Coins_v1_b5")] = engine::Crypto::Base64Encode(R"({"Name":"from cloud"})");
  map[engine::Crypto::Base64Encode("Unknown_v1_b5")] = engine::Crypto::Base64Encode(R"({"x":1})");
  map[engine::Crypto::Base64Encode("Local_v1_b5")] =
      engine::Crypto::Base64Encode(R"({"Level":1})");  // not synced
  PrefsCore::SavingAllow(false);                       // as the restore does
  LogCapture log;
  // Unpacking writes to the store although saving is not allowed. Records in memory keep their old
  // values until the next load.
  ASSERT_TRUE(PrefsCore::PathFromSyncString(map.dump()));
  // Records are named by their key, never by its encoded form.
  EXPECT_TRUE(log.Contains("From cloud data: Coins_v1_b5\n{\"Name\":\"from cloud\"}"));
  EXPECT_TRUE(log.Contains("skipped Unknown_v1_b5", LogLevel::Warning));
  EXPECT_FALSE(PrefsCore::HasKey("Unknown_v1_b5"));
  EXPECT_EQ(coins.Name, "local");  // memory is not touched
  Start();
  EXPECT_EQ(PrefsCore::Pref<CoinsPrefs>().Name, "from cloud");
  EXPECT_EQ(PrefsCore::Pref<LocalPrefs>().Level, 5);
  EXPECT_EQ(PrefsCore::Version(), 2);  // the version was not in the text
}

// Everything in the text is checked before anything is written, so one bad member must leave all
// entries as they were.
TEST_F(PrefsCoreTest, UnpackingIsAllOrNothing) {
  auto& coins = PrefsCore::Pref<CoinsPrefs>();
  coins.Name = "local";
  ASSERT_TRUE(PrefsCore::Save(coins, true, false));
  const auto keysBefore = _store->Keys();
  const auto coinsBefore = _store->Get(PrefsCore::EntryName("Coins_v1_b5"));
  const auto versionBefore = _store->Get(PrefsCore::EntryName("VersionPrefs_b5"));
  // In the last four cases this valid version comes before the bad member. Code that wrote members
  // as it read them would store 50 and fail the version check below.
  const std::string goodVersion = engine::Crypto::Base64Encode(R"({"Version":50})");
  const std::string coinsKey = engine::Crypto::Base64Encode("Coins_v1_b5");
  const std::string versionKey = engine::Crypto::Base64Encode("VersionPrefs_b5");
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{\"abc"},
      {"not an object", "[1]"},
      {"value not text", "{\"" + versionKey + "\":5}"},
      {"key not Base64", "{\"" + versionKey + "\":\"" + goodVersion + "\",\"@@\":\"" + goodVersion + "\"}"},
      {"value not Base64", "{\"" + versionKey + "\":\"" + goodVersion + "\",\"" + coinsKey + "\":\"abc\"}"},
      {"value not JSON", "{\"" + versionKey + "\":\"" + goodVersion + "\",\"" + coinsKey + "\":\"" +
                             engine::Crypto::Base64Encode("{\"Name\":") + "\"}"},
      {"value of the wrong shape", "{\"" + versionKey + "\":\"" + goodVersion + "\",\"" + coinsKey + "\":\"" +
                                       engine::Crypto::Base64Encode(R"({"Name":["x"]})") + "\"}"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(PrefsCore::PathFromSyncString(c.text)) << c.what;
    EXPECT_TRUE(log.Contains("Cloud data refused, nothing written", LogLevel::Error)) << c.what;
    EXPECT_EQ(_store->Keys(), keysBefore) << c.what;
    EXPECT_EQ(_store->Get(PrefsCore::EntryName("Coins_v1_b5")), coinsBefore) << c.what;
    EXPECT_EQ(_store->Get(PrefsCore::EntryName("VersionPrefs_b5")), versionBefore) << c.what;
  }
}

TEST_F(PrefsCoreTest, RegisteringAgainReplacesTheRecordInPlace) {
  const auto* first = &PrefsCore::Pref<CoinsPrefs>();
  PrefsCore::RegisterAndLoad<CoinsPrefs>();
  EXPECT_NE(&PrefsCore::Pref<CoinsPrefs>(), first);
  // Still three and not four: the new coins record takes the old one's place, between the version
  // record and the local one.
  ASSERT_EQ(PrefsCore::AllPrefses().size(), 3u);
  EXPECT_EQ(PrefsCore::AllPrefses()[0].record->PrefsKey(), "VersionPrefs");
  EXPECT_EQ(PrefsCore::AllPrefses()[1].record->PrefsKey(), "Coins_v1");
  EXPECT_EQ(PrefsCore::AllPrefses()[2].record->PrefsKey(), "Local_v1");
  const auto stored = StoredJson("VersionPrefs");
  // Changes only the version in memory. The stored version is compared with its text from just
  // before the call.
  PrefsCore::SetVersion(41);
  EXPECT_EQ(PrefsCore::Version(), 41);
  EXPECT_EQ(StoredJson("VersionPrefs"), stored);  // setting the version does not save it
}

}  // namespace
}  // namespace core
