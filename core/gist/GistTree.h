#pragma once
// The declared screen tree: for each scope (a game state with screens: "Menu", "Run", "FirstLaunch")
// which gists exist and under which parent, and where each gist's template lies. Built once for the
// process; the scene roots select the scope while their scene starts (SetGameState).
//
//   auto run = core::State("RunSceneGist", {core::State("GameIntroGist"), core::Addon("MsgGist")});
//
// Gist types are named by their type names (the component's TypeName), so the tree can declare
// every screen of the game in one table.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace core {

class BaseGist;

// One node of the declared tree.
class GistBranch {
 public:
  GistBranch(std::string gistType, bool stated, std::vector<GistBranch> children = {})
      : Subgists(std::move(children)), _type(std::move(gistType)), _stated(stated) {}
  std::vector<GistBranch> Subgists;
  const std::string& GetGistType() const { return _type; }
  bool IsStated() const { return _stated; }
  void Add(GistBranch child) { Subgists.push_back(std::move(child)); }
  auto begin() const { return Subgists.begin(); }
  auto end() const { return Subgists.end(); }
  // The branches from below this one down to the branch of `type` (depth first, declaration order,
  // first match); empty when `type` is not below this branch.
  std::vector<const GistBranch*> PathToGist(const std::string& type) const;

 private:
  std::string _type;
  bool _stated;
};

inline GistBranch State(std::string type, std::vector<GistBranch> children = {}) {
  return GistBranch(std::move(type), true, std::move(children));
}
inline GistBranch Addon(std::string type, std::vector<GistBranch> children = {}) {
  return GistBranch(std::move(type), false, std::move(children));
}

class GistTree {
 public:
  GistTree(std::map<std::string, std::string> gistToPath, std::map<std::string, GistBranch> scopeToBranch);

  std::string ActiveGameState;
  // Every registered gist of the current scene, by weak handle (the scene owns them).
  std::vector<engine::Handle<BaseGist>> InstancedGists;
  std::map<std::string, GistBranch> ScopeToBranch;
  std::map<std::string, std::string> GistToPath;

  // The active scope's root branch; null when the scope is not declared.
  const GistBranch* ActiveScope() const;
  // Selects the scope and starts a new list holding the scene's root gist (the one gist of the
  // scope root's type in the loaded scenes).
  void SetGameState(const std::string& gameState);
  // The first live registered gist of exactly that type, or null.
  BaseGist* GetInstancedGist(const std::string& type) const;
  void Register(BaseGist& gist);
  void Unregister(const BaseGist& gist);

  // The tree of the process (null until the game's start-up builds it).
  static GistTree* Current();
  static void SetCurrent(std::shared_ptr<GistTree> tree);
};

}  // namespace core
