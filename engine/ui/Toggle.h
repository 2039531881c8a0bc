#pragma once
// An on/off control. A click flips it (within a group that forbids switching off, a click on the
// toggle that is on does nothing). `graphic` (a checkmark) shows only while on. onValueChanged runs
// on every real change.
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  std::string TypeName() const override { return "Toggle"; }
  ~Toggle() override;
  UiEvent<bool> onValueChanged;
  Handle<Graphic> graphic;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return _group; }
  void SetGroup(ToggleGroup* group);

  void Awake() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool _isOn = false;
  ToggleGroup* _group = nullptr;
};

// Keeps at most one of its toggles on; with allowSwitchOff off, exactly one once any is on.
class ToggleGroup : public Component {
 public:
  std::string TypeName() const override { return "ToggleGroup"; }
  ~ToggleGroup() override;
  bool allowSwitchOff = false;
  static void Describe(meta::Members<ToggleGroup>& m) {
    m.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  }
  const std::vector<Toggle*>& toggles() const { return _toggles; }
  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  // A toggle of the group was switched on: the others go off.
  void NotifyToggleOn(Toggle& toggle, bool notify);

 private:
  friend class Toggle;
  std::vector<Toggle*> _toggles;
};

}  // namespace engine
