#pragma once
// Where the game finds its packaged assets and keeps its data (saves, settings, logs, cloud stand-in).
#include <filesystem>
#include <string>

namespace engine::Paths {

// The folder holding Resources/ (packaged design data and templates). Found, in order: the
// DREADLANE_ASSETS environment variable, "assets" beside the executable or one or two levels up,
// then the source tree's assets folder this build was made from.
const std::filesystem::path& AssetsDir();
void SetAssetsDir(const std::filesystem::path& dir);

// The folder for saves, settings, logs and the cloud stand-in. Defaults to DefaultDataDir();
// --data-dir sets it. Asking for it creates nothing: the game creates it at start (EnsureDataDir).
const std::filesystem::path& DataDir();
// Sets the data folder (made absolute); with `create`, makes it when missing (a failure is logged).
void SetDataDir(const std::filesystem::path& dir, bool create = true);
// $XDG_DATA_HOME/dreadlane or ~/.local/share/dreadlane.
std::filesystem::path DefaultDataDir();
// Makes sure the data folder exists as a folder, creating it when missing. Empty when it does;
// otherwise one line naming the folder and the reason (a file is in the way, the system's error).
std::string EnsureDataDir();

}  // namespace engine::Paths
