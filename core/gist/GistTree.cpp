/*
 * Keeps the process-wide screen tree and the list of gists instanced for the selected scope.
 * SetGameState picks the scope, empties the list and registers the scene's root gist; BaseGist
 * then adds each gist it instances and removes it on destruction. Lookups compare exact type names
 * in that list, and PathToGist gives the branches leading to a gist that still has to be made.
 */
#include "core/gist/GistTree.h"

#include "core/gist/BaseGist.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace core {

namespace {
std::shared_ptr<GistTree>& CurrentTree() {
  static std::shared_ptr<GistTree> tree;
  return tree;
}

// Uses path as a stack: a child is pushed, then popped when neither it nor its descendants match.
// Searching C under {A {B}, C} pushes A and B, pops both and ends with just C.
bool Search(const GistBranch& branch, const std::string& type, std::vector<const GistBranch*>& path) {
  for (const GistBranch& child : branch.Subgists) {
    path.push_back(&child);
    if (child.GetGistType() == type || Search(child, type, path)) return true;
    path.pop_back();
  }
  return false;
}
}  // namespace

std::vector<const GistBranch*> GistBranch::PathToGist(const std::string& type) const {
  std::vector<const GistBranch*> path;
  if (!Search(*this, type, path)) path.clear();
  return path;
}

GistTree::GistTree(std::map<std::string, std::string> gistToPath,
                   std::map<std::string, GistBranch> scopeToBranch)
    : ScopeToBranch(std::move(scopeToBranch)), GistToPath(std::move(gistToPath)) {}

const GistBranch* GistTree::ActiveScope() const {
  auto it = ScopeToBranch.find(ActiveGameState);
  return it == ScopeToBranch.end() ? nullptr : &it->second;
}

void GistTree::SetGameState(const std::string& gameState) {
  ActiveGameState = gameState;
  // Emptied before the scope is checked, so an undeclared scope leaves no gists from the previous
  // one.
  InstancedGists.clear();
  const GistBranch* scope = ActiveScope();
  if (!scope) {
    engine::Log::Error("Screen scope " + gameState + " is not declared");
    return;
  }
  for (BaseGist* g : engine::SceneManager::FindObjectsOfType<BaseGist>(true))
    if (g->GistType() == scope->GetGistType()) {
      InstancedGists.emplace_back(g);
      return;
    }
  engine::Log::Info("The scene of scope " + gameState + " has no " + scope->GetGistType() + " (no screens)");
}

BaseGist* GistTree::GetInstancedGist(const std::string& type) const {
  for (const auto& h : InstancedGists)
    if (BaseGist* g = h.Get(); g && g->GistType() == type) return g;
  return nullptr;
}

void GistTree::Register(BaseGist& gist) { InstancedGists.emplace_back(&gist); }

void GistTree::Unregister(const BaseGist& gist) {
  // Also drops handles whose gist is already gone.
  std::erase_if(InstancedGists, [&](const engine::Handle<BaseGist>& h) { return !h || h.Get() == &gist; });
}

GistTree* GistTree::Current() { return CurrentTree().get(); }
void GistTree::SetCurrent(std::shared_ptr<GistTree> tree) { CurrentTree() = std::move(tree); }

}  // namespace core
