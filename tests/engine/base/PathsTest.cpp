#include "engine/base/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

// Asking where the data folder is creates nothing (tests and tools must not leave folders in the
// user's data home); the game makes it at start, and says why when it cannot.
TEST(Paths, TheDataFolderIsMadeOnlyWhenTheGameAsksForIt) {
  const auto base = std::filesystem::temp_directory_path() / ("dl_paths_" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  setenv("XDG_DATA_HOME", base.c_str(), 1);
  EXPECT_EQ(Paths::DefaultDataDir(), base / "dreadlane");
  Paths::SetDataDir(Paths::DefaultDataDir(), false);
  EXPECT_EQ(Paths::DataDir(), base / "dreadlane");
  EXPECT_FALSE(std::filesystem::exists(base / "dreadlane"));
  EXPECT_EQ(Paths::EnsureDataDir(), "");
  EXPECT_TRUE(std::filesystem::is_directory(base / "dreadlane"));

  std::ofstream(base / "file") << "x";
  Paths::SetDataDir(base / "file", false);
  EXPECT_EQ(Paths::EnsureDataDir(), "The data folder " + (base / "file").string() + " is not a folder");
  Paths::SetDataDir(base / "file" / "below", false);
  EXPECT_EQ(Paths::EnsureDataDir(),
            "The data folder " + (base / "file" / "below").string() + " cannot be created: Not a directory");
  unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace engine
