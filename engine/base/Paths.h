#pragma once
// Where the game finds its packaged assets and keeps its data (saves, settings, logs, cloud stand-in).
#include <filesystem>

namespace engine::Paths {

// The folder holding Resources/ (packaged design data and templates). Found, in order: the
// DREADLANE_ASSETS environment variable, "assets" beside the executable or one or two levels up,
// then the source tree's assets folder this build was made from.
const std::filesystem::path& AssetsDir();
void SetAssetsDir(const std::filesystem::path& dir);

// The folder for saves, settings, logs and the cloud stand-in. Defaults to $XDG_DATA_HOME/dreadlane
// or ~/.local/share/dreadlane; --data-dir sets it. Created on first use.
const std::filesystem::path& DataDir();
void SetDataDir(const std::filesystem::path& dir);

}  // namespace engine::Paths
