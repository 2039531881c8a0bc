/*
 * Keeps cloud values in a map and logs writes in a list; `failing` refuses a write before either
 * is touched.
 */
#include "engine/services/FakeServices.h"

namespace engine {

std::optional<std::string> MemoryCloudStore::Get(const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool MemoryCloudStore::Set(const std::string& key, const std::string& value) {
  if (failing) return false;
  values[key] = value;
  changes.push_back("set " + key);
  return true;
}

bool MemoryCloudStore::Remove(const std::string& key) {
  if (failing) return false;
  // Recorded before the erase, so removing an absent key leaves an entry yet returns false.
  changes.push_back("remove " + key);
  return values.erase(key) > 0;
}

std::vector<std::string> MemoryCloudStore::Keys() {
  std::vector<std::string> keys;
  for (const auto& [k, v] : values) keys.push_back(k);
  return keys;
}

}  // namespace engine
