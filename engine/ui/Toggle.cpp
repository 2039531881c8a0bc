/*
 * Keeps an on/off control and its check graphic in step, and lets a group hold at most one toggle
 * on. Toggle and group point at each other, so each destructor detaches the other side. Switching
 * a toggle on goes through the group, which turns the others off before the new toggle raises its
 * own event.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (_group == group) return;
  if (_group) std::erase(_group->_toggles, this);
  _group = group;
  if (_group) {
    _group->_toggles.push_back(this);
    // A toggle that joins while on wins over the group's active one, and no events are raised.
    if (_isOn) _group->NotifyToggleOn(*this, false);
  }
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  // Hides the graphic through its alpha alone, leaving the object active.
  if (Graphic* g = graphic.Get()) g->color.a = _isOn ? 1.0f : 0.0f;
}

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  // A group that forbids switching off keeps its active toggle on.
  if (!on && _group && !_group->allowSwitchOff && _group->ActiveToggle() == this) return;
  // Stored before the group is told, so listeners of the toggles being switched off already see
  // this one as on.
  _isOn = on;
  if (on && _group) _group->NotifyToggleOn(*this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : _toggles) t->_group = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : _toggles)
    if (t->_isOn) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // Lifted for the loop, since Set would otherwise refuse to switch off the active toggle.
  allowSwitchOff = true;
  for (Toggle* t : std::vector<Toggle*>(_toggles)) t->Set(false, notify);
  allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  // Iterates over a copy because a listener may add or remove toggles in the group.
  for (Toggle* t : std::vector<Toggle*>(_toggles)) {
    if (t == &on || !t->_isOn) continue;
    // Written directly rather than through Set, whose allowSwitchOff check could refuse while the
    // old toggle is still found as the active one.
    t->_isOn = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

}  // namespace engine
