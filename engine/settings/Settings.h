#pragma once
// Settings that a user or operator changes without rebuilding the game (storage password, store
// and privacy addresses, cloud folder, ...). Each comes from, in order of precedence:
//   1. the environment variable DREADLANE_<NAME> (name upper-cased; an empty one counts as unset),
//   2. the member <name> of settings.json in the data folder (a JSON object),
//   3. the default the caller passes.
// Values are never logged (some are secrets). Main thread only.
#include <string>
#include <string_view>

namespace engine::Settings {

// The value of `name` ("storage_password"), or `fallback` when it is set nowhere. String members of
// settings.json are taken as they are; numbers and booleans in their JSON text.
std::string Get(std::string_view name, std::string_view fallback = {});
// Empty when `name` is unset or written as a text; otherwise one line saying that settings.json gives
// it as a number or boolean (for settings that must be texts, such as passwords: a long number
// would otherwise turn into its floating-point form). Never includes the value.
std::string NotATextProblem(std::string_view name);
// The environment variable that sets `name`: "DREADLANE_" + upper-cased name.
std::string EnvName(std::string_view name);
// Forgets the settings file read so far; the next Get reads DataDir()/settings.json again
// (after the data folder changed, or in tests).
void Reload();

}  // namespace engine::Settings
