#pragma once
// Base of the binding components: a control in a screen's template names the reactive value it shows
// by a path ("Health", or "Model.Name" through a model holder of the target). When the engine starts
// the component it finds its target (the nearest IBndTarget on its object or above), resolves its
// paths through the target's member descriptions, subscribes, and shows the current values; after
// that every change of a value redraws the control at once. Replacing a watched model re-binds.
// A path that does not resolve is reported once ("Error bind!") and the control is left as it was.
#include <memory>
#include <string>
#include <vector>

#include "core/bnd/BndTarget.h"
#include "core/jet/Subscription.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace core {

class INumericReactive;

// How a numeric value is compared with a point (visibility and interactable bindings).
enum class TypeBinding { LessOrEqual = 0, Equal = 1, GreaterOrEqual = 2 };
DL_ENUM_NAMES(TypeBinding, LessOrEqual, Equal, GreaterOrEqual)
bool CompareNumeric(float value, float point, TypeBinding type);

class BaseBndComponent : public engine::Component {
 public:
  // The target it reads from; found once and kept (null when there is none above it).
  IBndTarget* TargetContext() const;
  // Sets the target before the component starts (code that builds controls by hand, tests).
  void SetTargetContext(IBndTarget* target);

  // Drops every subscription, finds the target if needed, resolves the paths and refreshes the control.
  void ReloadBindedInfo();
  void ClearAllSubscribes();
  // The reactive value of kind T at `path`, subscribed; null when it does not resolve (reported).
  template <class T>
  T* InitProperty(const std::string& path) {
    JetProperty* p = InitJet(path, [] { return std::unique_ptr<JetProperty>(new T()); });
    if (!p) return nullptr;
    if (auto* t = dynamic_cast<T*>(p)) return t;
    ErrorLog(path, "the value is of another kind");
    return nullptr;
  }
  // The reactive value at `path` of any kind. Through an empty model holder it is a fresh value made
  // by `makeEmpty` (an empty text when not given), which nobody changes.
  using EmptyMaker = std::unique_ptr<JetProperty> (*)();
  JetProperty* InitJet(const std::string& path, EmptyMaker makeEmpty = nullptr);
  // The value at `path` seen as a number; null when it does not resolve or is not numeric.
  INumericReactive* InitNumeric(const std::string& path);
  void ErrorLog(const std::string& propertyName, const std::string& add);
  // Names of the object and its ancestors, outermost first, joined by "/".
  std::string ObjectPath() const;

  void Start() override;
  void OnDestroy() override;

 protected:
  virtual void InitializeComponent() {}
  virtual void InitializeProperties() {}
  virtual void HandleChangedProperties() {}

 private:
  void InitSource();
  JetProperty* RegisterProperty(std::string_view name, IBndFields& target);
  IBndTarget* _target = nullptr;
  engine::Handle<engine::Component> _targetComponent;
  bool _targetSearched = false;
  bool _targetIsComponent = false;
  std::vector<Subscription> _targetProperties;
  std::vector<Subscription> _modelProperties;
  // Fresh values handed out for paths through an empty model holder.
  std::vector<std::unique_ptr<JetProperty>> _emptyValues;
};

}  // namespace core
