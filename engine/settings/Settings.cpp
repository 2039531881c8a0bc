/*
 * Looks up named settings in the environment first and then in a cached copy of the settings file.
 * Get and NotATextProblem go through EnvName and FileValues in the same order, so they agree on
 * which source counts. The file is read at the first lookup the environment doesn't answer, and
 * kept until Reload empties the cache.
 */
#include "engine/settings/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace engine::Settings {
namespace {

constexpr const char* kFileName = "settings.json";

// A member of the settings file: its text, and whether the file wrote it as a text.
struct Value {
  std::string text;
  bool isText = true;
};
using Values = std::map<std::string, Value, std::less<>>;

std::optional<Values>& Cache() {
  static std::optional<Values> cache;
  return cache;
}

// Reads the settings file once; a missing file is no settings, a bad one is logged (without its
// contents) and ignored.
const Values& FileValues() {
  auto& cache = Cache();
  if (cache) return *cache;
  // Filled before reading, so a missing or bad file also counts as read and isn't tried, or
  // logged, again until Reload.
  cache.emplace();
  const auto path = Paths::DataDir() / kFileName;
  std::ifstream in(path, std::ios::binary);
  if (!in) return *cache;
  std::stringstream text;
  text << in.rdbuf();
  // The false turns exceptions off: bad JSON comes back as a discarded value, tested below.
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("Settings file " + path.string() + " is not a JSON object; its values are ignored");
    return *cache;
  }
  for (const auto& [name, value] : json.items()) {
    if (value.is_string()) {
      (*cache)[name] = {value.get<std::string>(), true};
    } else if (value.is_number() || value.is_boolean()) {
      (*cache)[name] = {value.dump(), false};
    } else {
      Log::Warning("Settings file " + path.string() + ": \"" + name + "\" is not a text, number or boolean");
    }
  }
  return *cache;
}

}  // namespace

std::string EnvName(std::string_view name) {
  std::string env = "DREADLANE_";
  for (char c : name) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return env;
}

std::string Get(std::string_view name, std::string_view fallback) {
  if (const char* env = std::getenv(EnvName(name).c_str()); env && *env) return env;
  const auto& values = FileValues();
  // An empty text in the file is still found and returned, unlike an empty environment variable.
  if (auto it = values.find(name); it != values.end()) return it->second.text;
  return std::string(fallback);
}

std::string NotATextProblem(std::string_view name) {
  // An environment value is text by nature and overrides the file, so the member's type no longer
  // matters.
  if (const char* env = std::getenv(EnvName(name).c_str()); env && *env) return {};
  const auto& values = FileValues();
  auto it = values.find(name);
  if (it == values.end() || it->second.isText) return {};
  return "\"" + std::string(name) + "\" in " + (Paths::DataDir() / kFileName).string() +
         " is a number or true/false, not a text; write it in double quotes";
}

void Reload() { Cache().reset(); }

}  // namespace engine::Settings
