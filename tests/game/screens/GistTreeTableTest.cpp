// The game's declared screen tree and template table.
#include <gtest/gtest.h>

#include <functional>

#include "game/screens/DreadlaneGistTree.h"
#include "game/screens/GistTemplateMap.h"

namespace {

// Turns a path of branches into type names, so that a failed comparison prints readable text.
std::vector<std::string> Names(const std::vector<const core::GistBranch*>& path) {
  std::vector<std::string> out;
  for (auto* b : path) out.push_back(b->GetGistType());
  return out;
}

TEST(GistTreeTable, PathsRunThroughTheDeclaredParents) {
  const auto& tree = game::DreadlaneGistTree::Tree();
  const auto& menu = tree.at("Menu");
  // The path starts below the scope's root and ends with the gist asked for.
  EXPECT_EQ(Names(menu.PathToGist("WeaponSelectGist")),
            (std::vector<std::string>{"AmmunitionSelectGist", "WeaponSelectGist"}));
  EXPECT_EQ(Names(menu.PathToGist("MissionBriefDialogGist")),
            (std::vector<std::string>{"MissionMapGist", "MissionBriefDialogGist"}));
  EXPECT_TRUE(menu.PathToGist("ChangeControlGist").empty());  // mapped, but in no scope
  // An unknown gist yields an empty path, not an error.
  EXPECT_TRUE(menu.PathToGist("RunGist").empty());
  EXPECT_EQ(Names(tree.at("Run").PathToGist("MsgGist")), (std::vector<std::string>{"MsgGist"}));
  EXPECT_EQ(tree.at("FirstLaunch").GetGistType(), "FirstLaunchSceneGist");
}

// Walks each scope's tree from its root down. A declared gist without an entry in the map would
// have no template to be created from.
TEST(GistTreeTable, EveryDeclaredGistBelowARootHasATemplatePath) {
  const auto& map = game::GistTemplateMap::Map();
  // A std::function and not auto, because the lambda calls itself by name for the children.
  std::function<void(const core::GistBranch&)> check = [&](const core::GistBranch& b) {
    for (const auto& child : b) {
      EXPECT_TRUE(map.count(child.GetGistType())) << child.GetGistType();
      check(child);
    }
  };
  for (const auto& [scope, root] : game::DreadlaneGistTree::Tree()) {
    EXPECT_FALSE(map.count(root.GetGistType())) << scope;  // scene gists are placed in their scenes
    check(root);
  }
}

}  // namespace
