#pragma once
// The game's screen tree: for each scope (named after the game states with screens) which screens
// exist, under which parent, as states or addons, in declaration order.
#include <map>
#include <string>

#include "core/gist/GistTree.h"

namespace game {

struct DreadlaneGistTree {
  static const std::map<std::string, core::GistBranch>& Tree();
};

}  // namespace game
