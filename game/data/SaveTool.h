#pragma once
// The save tool for people: `dreadlane save ...`. main() hands it every argument after "save" (a
// leading "save" is skipped too); the tool parses them all itself and prints the one usage text,
// SaveToolUsage(). Reading commands (show, export) open the store read-only and change nothing on
// disk, also while the game runs; writing commands (import, restore-kept) take the data folder's
// lock, so they refuse while a game runs on it.
// Returns the exit code: 0 done, 1 failed (one line naming the file and the reason on standard
// error), 2 usage error.
#include <string>
#include <vector>

namespace game {

int RunSaveTool(const std::vector<std::string>& args);
const char* SaveToolUsage();

}  // namespace game
