/*
 * Keeps two tables, name to hash and hash to name, filled together on the first lookup and only
 * read afterwards.
 */
#include "game/enemies/StringHash.h"

#include <map>

#include "engine/anim/Animator.h"

namespace game {

namespace {
struct Maps {
  std::map<std::string, int> toHash;
  std::map<int, std::string> toName;
  Maps() {
    // Counts on MoveSpecial being the last state and the values running from 0 without gaps; a
    // state added after it would get no entries.
    for (int s = 0; s <= static_cast<int>(EEnemyState::MoveSpecial); ++s)
      for (int v = 0; v < StringHash::kVariants; ++v) {
        std::string name = StringHash::TriggerName(static_cast<EEnemyState>(s), v);
        const int hash = engine::Animator::StringToHash(name);
        toName[hash] = name;
        // The name is moved only here, after toName has taken its copy.
        toHash[std::move(name)] = hash;
      }
  }
};
const Maps& Get() {
  static const Maps maps;
  return maps;
}
}  // namespace

std::string StringHash::TriggerName(EEnemyState state, int variant) {
  return engine::meta::EnumName(state) + std::to_string(variant + 1);
}

std::optional<int> StringHash::StringToHash(const std::string& name) {
  const auto& m = Get().toHash;
  auto it = m.find(name);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

const std::string& StringHash::HashToString(int hash) {
  static const std::string none;
  const auto& m = Get().toName;
  auto it = m.find(hash);
  return it == m.end() ? none : it->second;
}

}  // namespace game
