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

std::optional<std::map<std::string, std::string, std::less<>>>& Cache() {
  static std::optional<std::map<std::string, std::string, std::less<>>> cache;
  return cache;
}

// Reads the settings file once; a missing file is no settings, a bad one is logged (without its
// contents) and ignored.
const std::map<std::string, std::string, std::less<>>& FileValues() {
  auto& cache = Cache();
  if (cache) return *cache;
  cache.emplace();
  const auto path = Paths::DataDir() / kFileName;
  std::ifstream in(path, std::ios::binary);
  if (!in) return *cache;
  std::stringstream text;
  text << in.rdbuf();
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("Settings file " + path.string() + " is not a JSON object; its values are ignored");
    return *cache;
  }
  for (const auto& [name, value] : json.items()) {
    if (value.is_string()) {
      (*cache)[name] = value.get<std::string>();
    } else if (value.is_number() || value.is_boolean()) {
      (*cache)[name] = value.dump();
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
  if (auto it = values.find(name); it != values.end()) return it->second;
  return std::string(fallback);
}

void Reload() { Cache().reset(); }

}  // namespace engine::Settings
