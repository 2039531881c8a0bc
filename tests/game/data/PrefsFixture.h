#pragma once
// A fresh data folder with its own preference store for each test; records loaded as at start.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Paths.h"
#include "engine/settings/Settings.h"
#include "engine/storage/PrefStore.h"
#include "game/data/Prefs.h"

namespace game {

class PrefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DREADLANE_STORAGE_PASSWORD");
    _dir = std::filesystem::temp_directory_path() /
           (std::string("dl_gamedata_") + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_dir);
    engine::Paths::SetDataDir(_dir);
    engine::Settings::Reload();
    engine::PrefStore::Reopen();
    core::PrefsCore::UseStore(nullptr);
    Start();
  }
  void TearDown() override {
    core::PrefsCore::Clear();
    core::PrefsCore::SavingAllow(false);
    engine::PrefStore::Reopen();
    std::filesystem::remove_all(_dir);
  }
  // What the application root does at start.
  static void Start() {
    core::PrefsCore::Clear();
    core::PrefsCore::SavingAllow(false);
    Prefs::Init();
    core::PrefsCore::SavingAllow(true);
  }
  static engine::PrefStore& Store() { return core::PrefsCore::Store(); }
  std::filesystem::path _dir;
};

}  // namespace game
