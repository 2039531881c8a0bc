/*
 * Turns paths into live pointers to reactive values and keeps them current while models come and
 * go. Start runs InitializeComponent once, then ReloadBindedInfo, in which derived classes resolve
 * their paths (InitializeProperties) and redraw (HandleChangedProperties). A change of a bound
 * value runs only the redraw; a change of a model holder runs the whole reload. Pointers obtained
 * from InitJet are therefore good only until the next reload.
 */
#include "core/bnd/BaseBndComponent.h"

#include <cmath>

#include "core/jet/FloatJet.h"
#include "core/jet/INumericReactive.h"
#include "core/jet/StringJet.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace core {

// The two inequalities are exact, while equality, also used for an unlisted type, accepts a
// difference below 0.0001: 2.00005 equals 2, 2.001 does not.
bool CompareNumeric(float value, float point, TypeBinding type) {
  switch (type) {
    case TypeBinding::LessOrEqual:
      return value <= point;
    case TypeBinding::GreaterOrEqual:
      return value >= point;
    case TypeBinding::Equal:
    default:
      return std::fabs(value - point) < 0.0001f;
  }
}

IBndTarget* BaseBndComponent::TargetContext() const {
  if (_targetIsComponent && !_targetComponent) return nullptr;  // the target's object is gone
  return _target;
}

void BaseBndComponent::SetTargetContext(IBndTarget* target) {
  _target = target;
  _targetSearched = true;
  auto* c = dynamic_cast<engine::Component*>(target);
  _targetIsComponent = c != nullptr;
  _targetComponent = c;
}

void BaseBndComponent::InitSource() {
  if (_targetSearched) return;
  // Set before the walk, so a search that found nothing is not repeated on later reloads.
  _targetSearched = true;
  for (engine::Transform* t = &transform(); t; t = t->parent()) {
    if (auto* found = t->gameObject().GetComponent<IBndTarget>()) {
      SetTargetContext(found);
      return;
    }
  }
}

void BaseBndComponent::Start() {
  InitializeComponent();
  ReloadBindedInfo();
}

void BaseBndComponent::OnDestroy() { ClearAllSubscribes(); }

void BaseBndComponent::ClearAllSubscribes() {
  _targetProperties.clear();
  _modelProperties.clear();
}

void BaseBndComponent::ReloadBindedInfo() {
  ClearAllSubscribes();
  InitSource();
  // Values handed out for empty holders die here. A derived class that kept a pointer to one must
  // overwrite it in InitializeProperties, before the redraw reads it.
  _emptyValues.clear();
  InitializeProperties();
  HandleChangedProperties();
}

JetProperty* BaseBndComponent::RegisterProperty(std::string_view name, IBndFields& target) {
  JetProperty& jet = target.FindJet(name);
  _targetProperties.push_back(jet.OnChanged.Subscribe([this] { HandleChangedProperties(); }));
  return &jet;
}

JetProperty* BaseBndComponent::InitJet(const std::string& path, EmptyMaker makeEmpty) {
  IBndTarget* target = TargetContext();
  if (!target) {
    ErrorLog(path, "no binding target above the control");
    return nullptr;
  }
  try {
    const auto dot = path.find('.');
    if (dot == std::string::npos) return RegisterProperty(path, *target);
    const std::string holderName = path.substr(0, dot);
    std::string fieldName = path.substr(dot + 1);
    // Only two levels count: "Model.Name.Size" gives holder "Model" and field "Name", and the rest
    // is dropped.
    if (auto second = fieldName.find('.'); second != std::string::npos) fieldName.resize(second);
    JetProperty& holderJet = target->FindJet(holderName);
    auto* holder = dynamic_cast<IModelHolder*>(&holderJet);
    if (!holder) throw std::runtime_error("field " + holderName + " is not a model holder");
    // Subscribed before the model is looked at, so a holder that is empty now, or whose model
    // lacks the field, still re-binds when its model changes.
    _modelProperties.push_back(holderJet.OnChanged.Subscribe([this] { ReloadBindedInfo(); }));
    if (IBndModel* model = holder->Model()) return RegisterProperty(fieldName, *model);
    // No model yet: the control shows the kind's default until one arrives.
    _emptyValues.push_back(makeEmpty ? makeEmpty() : std::make_unique<StringJet>());
    return _emptyValues.back().get();
  } catch (const std::exception& e) {
    ErrorLog(path, e.what());
    return nullptr;
  }
}

INumericReactive* BaseBndComponent::InitNumeric(const std::string& path) {
  JetProperty* p = InitJet(path, [] { return std::unique_ptr<JetProperty>(new FloatJet()); });
  // A value that resolves but is not numeric gives null without a report, unlike a wrong kind in
  // InitProperty.
  return p ? dynamic_cast<INumericReactive*>(p) : nullptr;
}

std::string BaseBndComponent::ObjectPath() const {
  std::string out;
  for (engine::Transform* t = &transform(); t; t = t->parent())
    out = out.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + out;
  return out;
}

void BaseBndComponent::ErrorLog(const std::string& propertyName, const std::string& add) {
  IBndTarget* target = TargetContext();
  engine::Log::Error("Error bind!\nGameObject: " + ObjectPath() + "\nBndComponent: " + TypeName() +
                     "\nProperty path: " + propertyName +
                     "\nTargetContext: " + (target ? target->BndTypeName() : std::string("none")) +
                     "\n-------------\n" + add + "\n\n-------------\n\n");
}

}  // namespace core
