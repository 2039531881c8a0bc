/*
 * Finds or builds screens on demand and switches them on and off. Gist first looks for a live
 * instance in the current tree, then walks the declared path down from the scope root and
 * instances each missing gist under the one before it. A new gist is registered, initialised and
 * hidden, and is shown by a later Activate. Sub-states change through ActivateSubstate, which
 * records the history, closes the old state and opens the new one.
 */
#include "core/gist/BaseGist.h"

#include "core/gist/GistTree.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace core {

BaseGist* BaseGist::GetInstancedGist(const std::string& type) {
  GistTree* tree = GistTree::Current();
  return tree ? tree->GetInstancedGist(type) : nullptr;
}

BaseGist* BaseGist::Gist(const std::string& type) {
  if (BaseGist* found = GetInstancedGist(type)) return found;
  GistTree* tree = GistTree::Current();
  const GistBranch* scope = tree ? tree->ActiveScope() : nullptr;
  std::vector<const GistBranch*> path;
  if (scope) path = scope->PathToGist(type);
  if (path.empty()) {
    engine::Log::Error("Not registred " + type + " in state " +
                       (tree ? tree->ActiveGameState : std::string()) + ", parent " + GistType());
    return nullptr;
  }
  // A non-empty path means tree and scope are not null, so both are used unchecked from here. The
  // path leaves out the scope root, which must already be registered.
  BaseGist* current = GetInstancedGist(scope->GetGistType());
  if (!current) {
    engine::Log::Error("The scope " + tree->ActiveGameState + " has no root gist " + scope->GetGistType());
    return nullptr;
  }
  // With the path A, B where A is live and B is not, A is reused and B is instanced under A's
  // transform.
  for (const GistBranch* branch : path) {
    BaseGist* next = GetInstancedGist(branch->GetGistType());
    if (!next) {
      auto it = tree->GistToPath.find(branch->GetGistType());
      if (it == tree->GistToPath.end()) {
        engine::Log::Error("Not attached gist. Path: (none for " + branch->GetGistType() + ")");
        return nullptr;
      }
      next = InstanceGist(current->transform(), it->second);
      if (!next) return nullptr;
    }
    current = next;
  }
  return current;
}

BaseGist* BaseGist::InstanceGist(engine::Transform& root, const std::string& path) {
  engine::GameObject* go =
      engine::Templates::Exists(path) ? engine::Templates::Instantiate(path, &root) : nullptr;
  BaseGist* gist = go ? go->GetComponent<BaseGist>() : nullptr;
  if (!gist) {
    engine::Log::Error("Not attached gist. Path: " + path);
    // An instance without a gist is destroyed, so a wrong template leaves no object behind.
    if (go) engine::Destroy(go);
    return nullptr;
  }
  if (GistTree* tree = GistTree::Current()) tree->Register(*gist);
  // Has no effect if Awake already did it. It must precede the hiding, which needs _uiRoot.
  gist->InitIfNeeded();
  gist->SetViewVisibility(false);
  return gist;
}

void BaseGist::InitIfNeeded() {
  if (_isInited) return;
  _uiRoot = nullptr;
  // Only direct children are searched and the first "Root" wins. It is set before HandleAwake, so
  // that hook can already wire buttons.
  for (engine::Transform* child : transform().children())
    if (child->gameObject().name() == "Root") {
      _uiRoot = &child->gameObject();
      break;
    }
  HandleAwake();
  _isInited = true;
}

void BaseGist::OnDestroy() {
  // Unregistered first, so lookups made in HandleDestroy no longer find this gist.
  if (GistTree* tree = GistTree::Current()) tree->Unregister(*this);
  HandleDestroy();
}

void BaseGist::Activate() {
  // An overlay shown now is drawn over everything its parent already shows (a message box made
  // before a screen would otherwise stay behind that screen).
  if (dynamic_cast<AddonGist*>(this)) transform().SetAsLastSibling();
  SetViewVisibility(true);
  for (auto& next : GetShowAddons())
    if (AddonGist* addon = next ? next() : nullptr) addon->Activate();
  // If this state is already the active one, ActivateSubstate returns early, so activating twice
  // adds no second history entry.
  if (StateGist* initial = GetInitialSubState()) ActivateSubstate(initial, true);
  HandleActivate();
  if (_firstTimeActivate) {
    HandleFirstTimeActivate();
    _firstTimeActivate = false;
  }
  _isActivated = true;
}

void BaseGist::Deactivate() {
  SetViewVisibility(false);
  for (auto& next : GetHideAddons())
    if (AddonGist* addon = next ? next() : nullptr) addon->Deactivate();
  DeactivateSubState();
  HandleDeactivate();
  _isActivated = false;
}

void BaseGist::SwitchSubState(StateGist* ss) {
  if (!ss) return;  // the lookup logged why; the current screen stays
  ActivateSubstate(ss, true);
}

StateGist* BaseGist::ActiveSubState() const { return _activeSubState.Get(); }

void BaseGist::ActivateSubstate(StateGist* gist, bool writeToHistory) {
  // Tested before the history is written, so reopening the current state leaves no duplicate
  // entry.
  if (!gist || gist == _activeSubState.Get()) return;
  if (writeToHistory) {
    _subStatesHistory.emplace_back(gist);
    if (_subStatesHistory.size() > kMaxHistory) _subStatesHistory.erase(_subStatesHistory.begin());
  }
  DeactivateSubState();
  // Stored before Activate, so the new state's hooks already see it as the parent's
  // ActiveSubState.
  _activeSubState = gist;
  gist->Activate();
  HandleSwitchedSubStateGist(gist);
}

void BaseGist::DeactivateSubState() {
  if (StateGist* active = _activeSubState.Get()) {
    // Cleared before the call, so a hook that comes back to DeactivateSubState does not deactivate
    // the same state twice.
    _activeSubState = nullptr;
    active->Deactivate();
  }
  _activeSubState = nullptr;
}

void BaseGist::BackState(int numberOfBack) {
  const int count = static_cast<int>(_subStatesHistory.size());
  if (numberOfBack < 0 || count < numberOfBack + 1) return;
  // For history A, B, C and numberOfBack 1, the target is index 3 - 1 - 1 = 1, B. The resize keeps
  // A, B, and B is opened without being written again.
  StateGist* target = _subStatesHistory[count - 1 - numberOfBack].Get();
  if (!target) return;  // that screen is gone
  _subStatesHistory.resize(count - numberOfBack);
  ActivateSubstate(target, false);
}

void BaseGist::SetViewVisibility(bool visible) {
  if (engine::GameObject* root = _uiRoot.Get()) root->SetActive(visible);
  // The object's name follows visibility, so GetName ends in "[hide]" while hidden; GistType stays
  // the same.
  gameObject().SetName(visible ? GistType() : GistType() + "[hide]");
}

BaseGist* BaseGist::Parent() {
  if (!_parentSearched) {
    // Set even when no parent is found, so a later move to another parent goes unnoticed.
    _parentSearched = true;
    for (engine::Transform* t = transform().parent(); t; t = t->parent())
      if (auto* g = t->gameObject().GetComponent<BaseGist>()) {
        _parentGist = g;
        break;
      }
  }
  return _parentGist.Get();
}

bool BaseGist::OnButton(const std::string& name, std::function<void()> action) {
  engine::GameObject* root = UIRoot();
  engine::GameObject* go = root ? FindChildWithName(*root, name) : nullptr;
  auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) return false;
  button->onClick.AddListener(std::move(action));
  return true;
}

std::string BaseGist::GetName() const { return gameObject().name(); }

// A gist that is not an addon gives null, which the addon loops skip.
AddonGist* BaseGist::AddonByName(const std::string& type) { return dynamic_cast<AddonGist*>(Gist(type)); }

}  // namespace core
