#pragma once
// The design-data check behind `dreadlane check`: everything the game loads by path, loaded once
// without playing, with every error the loaders report counted.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct DataCheckResult {
  int files = 0;                    // scenes, templates, books, clips, controllers and mixers loaded
  std::vector<std::string> errors;  // every error logged while loading, as logged
};

// Loads everything under `assets`/Resources (a folder laid out like assets/): the scenes
// (Scenes/), the books (Books/), animation clips and controllers (Animations/, Controllers/ holding
// the controllers), mixers (Mixers/) and every other JSON file as a template. Objects are built
// under an inactive holder, so no component hook runs. Needs the registrations (RegisterAll) and no
// running engine; it starts and ends a headless one, and leaves the assets folder as it found it.
DataCheckResult CheckData(const std::filesystem::path& assets);

}  // namespace game
