#include "game/data/SaveTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/serialization/Parser.h"
#include "engine/meta/Json.h"
#include "tests/game/data/PrefsFixture.h"

namespace game {
namespace {

using core::PrefsCore;

class SaveToolTest : public PrefsFixture {
 protected:
  int Run(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunSaveTool(args);
    const std::string o = ::testing::internal::GetCapturedStdout();
    const std::string e = ::testing::internal::GetCapturedStderr();
    if (out) *out = o;
    if (err) *err = e;
    return code;
  }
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
  EXPECT_NE(out.find("\n  \"FK7_v1\": {\n"), std::string::npos);  // indented
}

TEST_F(SaveToolTest, ShowNamesAnUnreadableRecordAndFails) {
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  ASSERT_TRUE(Store().Set(PrefsCore::EntryName("RH01_v1_b5"), "not an entry"));
  std::string out, err;
  EXPECT_EQ(Run({"show"}, &out, &err), 1);
  EXPECT_NE(err.find("RH01_v1_b5 cannot be read"), std::string::npos);
  EXPECT_TRUE(core::Parser::ParseJson(out).contains("FK7_v1"));  // the others are still shown

  Start();  // the game meets the damaged entry and keeps it aside
  EXPECT_EQ(Run({"show"}, &out, &err), 1);
  EXPECT_NE(err.find("kept damaged entry " + PrefsCore::EntryName("RH01_v1_b5") + PrefsCore::kBackupInfix),
            std::string::npos);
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

  Prefs::Money->Gems = 1;
  Prefs::Mission->LastMissionIndexDone = 1;
  Prefs::Settings->FpsLimit = 99;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  ASSERT_TRUE(Prefs::Save(*Prefs::Mission));
  ASSERT_TRUE(Prefs::Save(*Prefs::Settings));
  std::string out;
  ASSERT_EQ(Run({"import", file.string()}, &out), 0);
  Start();
  EXPECT_EQ(Prefs::Money->Gems.Value(), 77);
  EXPECT_EQ(Prefs::Mission->LastMissionIndexDone.Value(), 8);
  EXPECT_EQ(Prefs::Settings->FpsLimit, 99);
  EXPECT_EQ(PrefsCore::Version(), 3);
}

TEST_F(SaveToolTest, ABadImportChangesNothing) {
  Prefs::Money->Gems = 5;
  ASSERT_TRUE(Prefs::Save(*Prefs::Money));
  const auto before = Store().Get(PrefsCore::EntryName("FK7_v1_b5"));
  const auto file = _dir / "bad.json";
  // The money record's key with a value that is not JSON; a text with no record of the game at all.
  for (const char* text :
       {"", "not json", "{\"Rks3X3YxX2I1\":\"AAAA\"}", "{\"Rks3X2YxX2I1\":\"AAAA\"}", "{}", "[]"}) {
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

TEST_F(SaveToolTest, UsageErrors) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{},
                                                                                    {"save"},
                                                                                    {"frobnicate"},
                                                                                    {"export"},
                                                                                    {"import", "a", "b"},
                                                                                    {"show", "x"},
                                                                                    {"show", "--data-dir"},
                                                                                    {"show", "--verbose"}}) {
    std::string err;
    EXPECT_EQ(Run(args, nullptr, &err), 2);
    EXPECT_NE(err.find("usage: dreadlane save"), std::string::npos);
  }
}

}  // namespace
}  // namespace game
