/*
 * Checks how Settings resolves a name: environment variable first, then settings.json in the data
 * folder, then the default passed to Get. The fixture points the static Paths and Settings at a
 * private folder, and WriteFile follows each change to the file with Reload, since Settings is
 * shared state that outlives a test.
 */
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process and test: ctest runs tests of the same fixture at the same time.
    _dir = std::filesystem::temp_directory_path() /
           ("dl_settings_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_dir);
    Paths::SetDataDir(_dir);
    // A value inherited from the shell would beat the file and the default, so it is removed
    // before loading.
    unsetenv("DREADLANE_STORE_ADDRESS");
    Settings::Reload();
  }
  void TearDown() override {
    unsetenv("DREADLANE_STORE_ADDRESS");
    Settings::Reload();
    std::filesystem::remove_all(_dir);
  }
  void WriteFile(const std::string& text) {
    std::ofstream(_dir / "settings.json") << text;
    Settings::Reload();
  }
  std::filesystem::path _dir;
};

TEST_F(SettingsTest, EnvironmentBeatsFileBeatsDefault) {
  EXPECT_EQ(Settings::Get("store_address", "default"), "default");
  WriteFile(R"({"store_address": "from-file", "volume": 3, "debug": true})");
  EXPECT_EQ(Settings::Get("store_address", "default"), "from-file");
  // Numbers and booleans in the JSON are handed out as text.
  EXPECT_EQ(Settings::Get("volume"), "3");
  EXPECT_EQ(Settings::Get("debug"), "true");
  // Takes effect without a Reload.
  setenv("DREADLANE_STORE_ADDRESS", "from-env", 1);
  EXPECT_EQ(Settings::Get("store_address", "default"), "from-env");
  setenv("DREADLANE_STORE_ADDRESS", "", 1);  // empty counts as unset
  EXPECT_EQ(Settings::Get("store_address", "default"), "from-file");
  EXPECT_EQ(Settings::EnvName("storage_password"), "DREADLANE_STORAGE_PASSWORD");
}

TEST_F(SettingsTest, ABadFileIsReportedWithoutItsContentsAndIgnored) {
  LogCapture log;
  // The JSON breaks off after the comma, so the whole file is dropped, including the pair that was
  // readable.
  WriteFile(R"({"store_address": "secret-value", )");
  EXPECT_EQ(Settings::Get("store_address", "default"), "default");
  EXPECT_TRUE(log.Contains("settings.json", LogLevel::Error));
  EXPECT_FALSE(log.Contains("secret-value"));
}

}  // namespace
}  // namespace engine
