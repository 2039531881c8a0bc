#pragma once
// The binding components a screen template puts on its controls (see BaseBndComponent). Each reads
// one value (or several) from the target and rewrites its control; sliders and toggles also write
// back what the user changed, and a value pushed back into a control never raises the control's own
// change event again (the controls are set without notification).
#include <string>
#include <vector>

#include "core/bnd/BaseBndComponent.h"
#include "core/jet/Action.h"
#include "core/lang/WordType.h"
#include "engine/meta/Members.h"

namespace engine {
class Text;
class Image;
class Graphic;
class Selectable;
class Slider;
class Toggle;
class RectTransform;
}  // namespace engine

namespace core {

class INumericReactive;
class JetProperty;

// A text control showing `Format` with values filled into {0}, {1}, ...
class BaseBndText : public BaseBndComponent {
 public:
  std::string Format = "{0}";
  static void Describe(engine::meta::Members<BaseBndText>& m) { m.Field("Format", &BaseBndText::Format); }

 protected:
  void InitializeComponent() override;
  void Show(const std::vector<std::string>& values);
  engine::Text* _text = nullptr;
};

// Shows any value's text form as {0}.
class BndText final : public BaseBndText {
 public:
  std::string _propName;
  static void Describe(engine::meta::Members<BndText>& m) {
    m.Field("_propName", &BndText::_propName);
    m.Base<BaseBndText>();
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  JetProperty* _agent = nullptr;
};

// Shows the localised text of the language key held in a text value.
class BndTextFromLangKey final : public BaseBndText {
 public:
  std::string _propName;
  WordType Type = WordType::Normal;
  static void Describe(engine::meta::Members<BndTextFromLangKey>& m) {
    m.Field("_propName", &BndTextFromLangKey::_propName);
    m.Base<BaseBndText>();
    m.Field("Type", &BndTextFromLangKey::Type);
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  JetProperty* _agent = nullptr;
};

// Several entries: paths, or "LangKey:<key>" / "LangKeyUpper:<key>" texts fixed at binding.
class BndTextMulti final : public BaseBndText {
 public:
  std::vector<std::string> _propNames;
  static void Describe(engine::meta::Members<BndTextMulti>& m) {
    m.Field("_propNames", &BndTextMulti::_propNames);
    m.Base<BaseBndText>();
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  std::vector<JetProperty*> _propAgents;
  std::vector<std::string> _propValues;
};

// Shows or hides its own object by collapsing its horizontal scale (it stays active, so its own
// bindings keep running) and marks the name with " [hide]".
class BaseBndVisibility : public BaseBndComponent {
 public:
  bool _invert = false;
  static void Describe(engine::meta::Members<BaseBndVisibility>& m) {
    m.Field("_invert", &BaseBndVisibility::_invert);
  }
  void SetVisible(bool visible);

 protected:
  void InitializeComponent() override;

 private:
  bool _prevVisibility = true;
  float _xScale = 1, _yScale = 1, _zScale = 1;
  std::string _normalName;
};

class BndVisibilityBoolean final : public BaseBndVisibility {
 public:
  std::string _propName;
  static void Describe(engine::meta::Members<BndVisibilityBoolean>& m) {
    m.Field("_propName", &BndVisibilityBoolean::_propName);
    m.Base<BaseBndVisibility>();
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  JetProperty* _agent = nullptr;
};

class BndVisibilityNumeric final : public BaseBndVisibility {
 public:
  std::string PropName;
  float _point = 0;
  TypeBinding _typeBinding = TypeBinding::Equal;
  static void Describe(engine::meta::Members<BndVisibilityNumeric>& m) {
    m.Field("PropName", &BndVisibilityNumeric::PropName);
    m.Field("_point", &BndVisibilityNumeric::_point);
    m.Field("_typeBinding", &BndVisibilityNumeric::_typeBinding);
    m.Base<BaseBndVisibility>();
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  INumericReactive* _agentNumeric = nullptr;
};

class BndVisibilityString final : public BaseBndVisibility {
 public:
  std::string _propName;
  std::string _sample;
  static void Describe(engine::meta::Members<BndVisibilityString>& m) {
    m.Field("_propName", &BndVisibilityString::_propName);
    m.Field("_sample", &BndVisibilityString::_sample);
    m.Base<BaseBndVisibility>();
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  JetProperty* _agent = nullptr;
};

// Image fill amount := value / _max.
class BndImageFill final : public BaseBndComponent {
 public:
  std::string _propName;
  float _max = 100;
  static void Describe(engine::meta::Members<BndImageFill>& m) {
    m.Field("_propName", &BndImageFill::_propName);
    m.Field("_max", &BndImageFill::_max);
  }

 protected:
  void InitializeComponent() override;
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  engine::Image* _image = nullptr;
  INumericReactive* _agent = nullptr;
};

// A graphic's alpha := value (colour kept).
class BndAlphaComponent final : public BaseBndComponent {
 public:
  std::string _propName;
  static void Describe(engine::meta::Members<BndAlphaComponent>& m) {
    m.Field("_propName", &BndAlphaComponent::_propName);
  }

 protected:
  void InitializeComponent() override;
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  engine::Graphic* _graphic = nullptr;
  INumericReactive* _agent = nullptr;
};

// An image's sprite := value.
class BndSprite final : public BaseBndComponent {
 public:
  std::string _propName;
  static void Describe(engine::meta::Members<BndSprite>& m) { m.Field("_propName", &BndSprite::_propName); }

 protected:
  void InitializeComponent() override;
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  engine::Image* _image = nullptr;
  JetProperty* _agent = nullptr;
};

// A selectable enabled by a value; disabled until its first value enables it.
class BaseBndInteractable : public BaseBndComponent {
 public:
  bool _invert = false;
  static void Describe(engine::meta::Members<BaseBndInteractable>& m) {
    m.Field("_invert", &BaseBndInteractable::_invert);
  }
  void SetInteractable(bool interactable);

 protected:
  void InitializeComponent() override;

 private:
  bool _prevInteractable = false;
  engine::Selectable* _selectable = nullptr;
};

class BndInteractableBoolean final : public BaseBndInteractable {
 public:
  std::string _propName;
  static void Describe(engine::meta::Members<BndInteractableBoolean>& m) {
    m.Field("_propName", &BndInteractableBoolean::_propName);
    m.Base<BaseBndInteractable>();
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  JetProperty* _agent = nullptr;
};

class BndInteractableNumeric final : public BaseBndInteractable {
 public:
  std::string _propName;
  float _point = 0;
  TypeBinding _typeBinding = TypeBinding::Equal;
  static void Describe(engine::meta::Members<BndInteractableNumeric>& m) {
    m.Field("_propName", &BndInteractableNumeric::_propName);
    m.Field("_point", &BndInteractableNumeric::_point);
    m.Field("_typeBinding", &BndInteractableNumeric::_typeBinding);
    m.Base<BaseBndInteractable>();
  }

 protected:
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  INumericReactive* _agent = nullptr;
};

// A slider showing a number; the user's move sets the number and raises _onSliderChanged once.
class BndSlider final : public BaseBndComponent {
 public:
  std::string _valuePropName;
  Action<float> _onSliderChanged;
  static void Describe(engine::meta::Members<BndSlider>& m) {
    m.Field("_valuePropName", &BndSlider::_valuePropName);
  }
  void OnDestroy() override;

 protected:
  void InitializeComponent() override;
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  engine::Slider* _slider = nullptr;
  INumericReactive* _agent = nullptr;
  int _listener = 0;
};

// A toggle of a radio group: on exactly when the int value equals _matchValue.
class BndToggleGroup final : public BaseBndComponent {
 public:
  std::string _propInt;
  int _matchValue = 0;
  Action<int> _onEnable;
  static void Describe(engine::meta::Members<BndToggleGroup>& m) {
    m.Field("_propInt", &BndToggleGroup::_propInt);
    m.Field("_matchValue", &BndToggleGroup::_matchValue);
  }
  void OnDestroy() override;

 protected:
  void InitializeComponent() override;
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  void OnToggle(bool on);
  engine::Toggle* _toggle = nullptr;
  JetProperty* _agent = nullptr;
  int _listener = 0;
};

// A toggle showing a bool (inverted when _invert); the user's change writes it back.
class BndToggleOnce final : public BaseBndComponent {
 public:
  std::string _propBool;
  bool _invert = false;
  Action<bool> _onChanged;
  static void Describe(engine::meta::Members<BndToggleOnce>& m) {
    m.Field("_propBool", &BndToggleOnce::_propBool);
    m.Field("_invert", &BndToggleOnce::_invert);
  }
  void OnDestroy() override;

 protected:
  void InitializeComponent() override;
  void InitializeProperties() override;
  void HandleChangedProperties() override;

 private:
  void OnToggle(bool on);
  engine::Toggle* _toggle = nullptr;
  JetProperty* _agent = nullptr;
  int _listener = 0;
};

// Registers every binding component for templates.
void RegisterBindingComponents();

}  // namespace core
