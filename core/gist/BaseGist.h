#pragma once
// Screens ("gists"): a component on a scene object that owns one interface subtree (its child "Root").
// A gist is a state of its parent (one of its mutually exclusive sub-screens, with a history for
// stepping back), an addon (an overlay shown with a state or on demand) or a subgist (a sub-view
// driven by another gist's code). Gists of a scope are created on first demand from their templates
// (GistTree), hidden, as children of their parent gist's object, and live until the scene unloads.
//
// Activation: show, activate the addons of GetShowAddons in order, open GetInitialSubState,
// HandleActivate, HandleFirstTimeActivate (first time only). Deactivation: hide, deactivate the
// addons of GetHideAddons, deactivate the active state, HandleDeactivate. Neither is guarded: doing
// it again runs the hooks again (screens use that to reconfigure an open dialog).
//
// A gist type is registered in one line, which also makes its described reactive members bindable:
//   core::RegisterGist<PauseGist>("PauseGist");
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/bnd/BndTarget.h"
#include "core/root/BaseA.h"
#include "engine/meta/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace core {

class StateGist;
class AddonGist;

class BaseGist : public engine::Component, public IBndTarget {
 public:
  // A lazily built sequence of addons: the callback is called for each in order and asks the tree
  // for it only when reached, so an addon is created only when the sequence gets to it.
  using AddonSequence = std::vector<std::function<AddonGist*()>>;

  static constexpr int kMaxHistory = 200;

  bool IsActivated() const { return _isActivated; }
  bool IsInited() const { return _isInited; }

  // The gist of that type in the current scope, created (hidden) with its missing ancestors if
  // needed; null (logged) when the scope does not declare it or its template has no gist.
  BaseGist* Gist(const std::string& type);
  template <class T>
  T* Gist() {
    return dynamic_cast<T*>(Gist(engine::meta::ShortTypeName(typeid(T))));
  }
  template <class T>
  void PreloadGist() {
    (void)Gist<T>();
  }
  template <class T>
  static T& Logic() {
    return BaseA::Logic<T>();
  }

  void Activate();
  void Deactivate();
  // Opens `ss` as this gist's state and records it in the history; null is refused (logged).
  void SwitchSubState(StateGist* ss);
  template <class T>
  void SwitchSubState() {
    SwitchSubState(static_cast<StateGist*>(Gist<T>()));
  }
  void ActivateSubstate(StateGist* gist, bool writeToHistory);
  void DeactivateSubState();
  // Shows the state `numberOfBack` entries before the last one of the history; silent when the
  // history does not reach that far.
  void BackState(int numberOfBack = 1);
  template <class T>
  void ActivateAddon() {
    if (auto* g = Gist<T>()) g->Activate();
  }
  template <class T>
  void DeactivateAddon() {
    if (auto* g = Gist<T>()) g->Deactivate();
  }
  void SetViewVisibility(bool visible);
  // The nearest gist above this one's object; looked up once.
  BaseGist* Parent();
  bool UILinked() const { return _uiRoot.Get() != nullptr; }
  std::string GetName() const;
  // The gist's type name (the tree's key).
  std::string GistType() const { return engine::meta::ShortTypeName(typeid(*this)); }
  engine::GameObject* UIRoot() const { return _uiRoot.Get(); }
  StateGist* ActiveSubState() const;
  const std::vector<engine::Handle<StateGist>>& SubStatesHistory() const { return _subStatesHistory; }
  void InitIfNeeded();
  // Calls `action` whenever the button named `name` (anywhere under "Root") is clicked; false (and
  // nothing wired) when there is no such button.
  bool OnButton(const std::string& name, std::function<void()> action);

  static BaseGist* GetInstancedGist(const std::string& type);
  // Instantiates the template at `path` under `root`, registers its gist, initialises and hides it.
  static BaseGist* InstanceGist(engine::Transform& root, const std::string& path);

  void Awake() override { InitIfNeeded(); }
  void Start() override { HandleStart(); }
  void OnDestroy() override;

 protected:
  virtual void HandleAwake() {}
  virtual void HandleStart() {}
  virtual void HandleDestroy() {}
  virtual void HandleActivate() {}
  virtual void HandleFirstTimeActivate() {}
  virtual void HandleDeactivate() {}
  virtual StateGist* GetInitialSubState() { return nullptr; }
  virtual AddonSequence GetShowAddons() { return {}; }
  virtual AddonSequence GetHideAddons() { return GetShowAddons(); }
  virtual void HandleSwitchedSubStateGist(StateGist* gist) {}
  // One entry of an addon sequence: the addon of type T, asked for when the sequence reaches it.
  template <class T>
  std::function<AddonGist*()> AddonOf() {
    return [this]() -> AddonGist* { return AddonByName(engine::meta::ShortTypeName(typeid(T))); };
  }
  std::function<AddonGist*()> AddonOf(const std::string& type) {
    return [this, type]() -> AddonGist* { return AddonByName(type); };
  }

 private:
  AddonGist* AddonByName(const std::string& type);
  bool _firstTimeActivate = true;
  bool _isActivated = false;
  bool _isInited = false;
  bool _parentSearched = false;
  std::vector<engine::Handle<StateGist>> _subStatesHistory;
  engine::Handle<BaseGist> _parentGist;
  engine::Handle<StateGist> _activeSubState;
  engine::Handle<engine::GameObject> _uiRoot;
};

// A gist of which one instance exists per scene.
class SingleInstancedGist : public BaseGist {};
// A gist that can be a state of its parent.
class StateGist : public SingleInstancedGist {};
// An overlay gist.
class AddonGist : public SingleInstancedGist {};
// A sub-view inside another gist's template, driven by that gist; not in the tree.
class BaseSubgist : public BaseGist {};
// The binding target of one list item or small widget.
class BaseItemContext : public engine::Component, public IBndTarget {};

// Registers a gist (or item context) type for templates and for bindings.
template <class T>
void RegisterGist(const std::string& name) {
  engine::RegisterDescribedComponent<T>(name);
  RegisterBndFields<T>();
}

}  // namespace core
