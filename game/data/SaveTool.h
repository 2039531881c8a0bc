#pragma once
// The save tool for people: `dreadlane save show|export|import`. main() hands it the arguments
// after "save" (a leading "save" is skipped too), once --data-dir has been applied.
//   show [--data-dir DIR]     every stored record deciphered, as indented JSON under its logical key
//   export FILE               writes the cloud text of the stored synchronised records to FILE
//   import FILE               restores the records of a cloud text, all or nothing
// Returns the exit code: 0 done, 1 failed (reason on standard error), 2 usage error.
#include <string>
#include <vector>

namespace game {

int RunSaveTool(const std::vector<std::string>& args);

}  // namespace game
