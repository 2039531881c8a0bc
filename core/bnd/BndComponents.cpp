/*
 * Redraws engine controls from bound values and carries user input back into them. Each component
 * caches its control in InitializeComponent, fetches its value in InitializeProperties and copies
 * value to control in HandleChangedProperties, doing nothing when the value is null. Visibility
 * and interactable components also remember the last state applied, so a repeated result costs
 * nothing. Sliders and toggles add a listener that writes to the value first and raises their own
 * action afterwards, and they remove it in OnDestroy.
 */
#include "core/bnd/BndComponents.h"

#include "core/bnd/BndObjects.h"

#include "core/jet/INumericReactive.h"
#include "core/jet/JetProperty.h"
#include "core/jet/SpriteJet.h"
#include "core/lang/LangConverter.h"
#include "core/lang/TextCase.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace core {

namespace {
// `format` with {0}, {1}, ... replaced by the values by position (other braces kept as written).
std::string FillFormat(const std::string& format, const std::vector<std::string>& values) {
  // One pass over the format, so braces inside an inserted value are not expanded again. "HP
  // {0}/{1}" with 3 and 10 gives "HP 3/10"; with 3 alone it gives "HP 3/", since an index past the
  // end is dropped from the text.
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const auto close = format.find('}', i);
      // Requires at least one character between the braces: "{}" would otherwise pass the digit
      // test as an empty string and make std::stoul throw.
      if (close != std::string::npos && close > i + 1) {
        const std::string index = format.substr(i + 1, close - i - 1);
        if (index.find_first_not_of("0123456789") == std::string::npos) {
          const auto n = static_cast<std::size_t>(std::stoul(index));
          if (n < values.size()) out += values[n];
          // Jumps to the closing brace; the loop's own increment then steps past it.
          i = close;
          continue;
        }
      }
    }
    out += format[i];
  }
  return out;
}

// A bool is taken as it is, a number counts as true when it is not zero, and any other kind, or
// null, is false.
bool BoolOf(const JetProperty* jet) {
  if (auto* b = dynamic_cast<const Jet<bool>*>(jet)) return b->Get();
  if (auto* n = dynamic_cast<const INumericReactive*>(jet)) return n->GetFloatValue() != 0;
  return false;
}
}  // namespace

// --- texts

void BaseBndText::InitializeComponent() { _text = gameObject().GetComponent<engine::Text>(); }

void BaseBndText::Show(const std::vector<std::string>& values) {
  if (_text) _text->text = FillFormat(Format, values);
}

void BndText::InitializeProperties() { _agent = InitJet(_propName); }
void BndText::HandleChangedProperties() {
  if (_agent) Show({_agent->ToString()});
}

void BndTextFromLangKey::InitializeProperties() { _agent = InitJet(_propName); }
void BndTextFromLangKey::HandleChangedProperties() {
  if (!_agent) return;
  const std::string key = _agent->ToString();
  // An empty key shows as empty text without a lookup.
  std::string text = key.empty() ? std::string() : LangConverter::Localized(key);
  if (Type == WordType::ToUpper) text = TextCase::ToUpper(text);
  Show({text});
}

// Both lists run parallel to _propNames, so entry i fills {i}. With "Health" and "LangKey:hp", {0}
// follows the value while {1} is looked up here and keeps a null agent, which stops the redraw
// from overwriting it. A path that does not resolve leaves its slot empty but does not shift the
// others.
void BndTextMulti::InitializeProperties() {
  _propAgents.assign(_propNames.size(), nullptr);
  _propValues.assign(_propNames.size(), std::string());
  static const std::string kLang = "LangKey:", kUpper = "LangKeyUpper:";
  for (std::size_t i = 0; i < _propNames.size(); ++i) {
    const std::string& entry = _propNames[i];
    if (entry.rfind(kUpper, 0) == 0) {
      _propValues[i] = TextCase::ToUpper(LangConverter::Localized(entry.substr(kUpper.size())));
    } else if (entry.rfind(kLang, 0) == 0) {
      _propValues[i] = LangConverter::Localized(entry.substr(kLang.size()));
    } else {
      _propAgents[i] = InitJet(entry);
    }
  }
}
void BndTextMulti::HandleChangedProperties() {
  for (std::size_t i = 0; i < _propAgents.size(); ++i)
    if (_propAgents[i]) _propValues[i] = _propAgents[i]->ToString();
  Show(_propValues);
}

// --- visibility

void BaseBndVisibility::InitializeComponent() {
  // Taken once, while the object still has its template look; SetVisible restores these values.
  // Because it writes all three axes and the name, changes made to them elsewhere later are lost
  // at the next switch.
  const glm::vec3 s = transform().localScale();
  _xScale = s.x;
  _yScale = s.y;
  _zScale = s.z;
  _normalName = gameObject().name();
}

void BaseBndVisibility::SetVisible(bool visible) {
  // Acts as an exclusive or: with _invert set, false shows the object and true hides it.
  visible = visible != _invert;
  // _prevVisibility starts as true, matching an object that starts out shown, so a first result of
  // visible touches nothing.
  if (visible == _prevVisibility) return;
  _prevVisibility = visible;
  transform().SetLocalScale({visible ? _xScale : 0.0f, _yScale, _zScale});
  gameObject().SetName(visible ? _normalName : _normalName + " [hide]");
}

// Asking for the base kind accepts a value of any type; BoolOf decides later how to read it.
void BndVisibilityBoolean::InitializeProperties() { _agent = InitProperty<JetProperty>(_propName); }
void BndVisibilityBoolean::HandleChangedProperties() {
  if (_agent) SetVisible(BoolOf(_agent));
}

void BndVisibilityNumeric::InitializeProperties() { _agentNumeric = InitNumeric(PropName); }
void BndVisibilityNumeric::HandleChangedProperties() {
  if (_agentNumeric) SetVisible(CompareNumeric(_agentNumeric->GetFloatValue(), _point, _typeBinding));
}

void BndVisibilityString::InitializeProperties() { _agent = InitJet(_propName); }
void BndVisibilityString::HandleChangedProperties() {
  // Compares the value's text form exactly, including case, so a number can be matched by its
  // written form too.
  if (_agent) SetVisible(_agent->ToString() == _sample);
}

// --- graphics

void BndImageFill::InitializeComponent() { _image = gameObject().GetComponent<engine::Image>(); }
void BndImageFill::InitializeProperties() { _agent = InitNumeric(_propName); }
void BndImageFill::HandleChangedProperties() {
  // A zero _max would divide by zero, so the fill is left alone then. A value of 25 with _max 100
  // gives 0.25; the result is not clamped here.
  if (_agent && _image && _max != 0) _image->fillAmount = _agent->GetFloatValue() / _max;
}

void BndAlphaComponent::InitializeComponent() { _graphic = gameObject().GetComponent<engine::Graphic>(); }
void BndAlphaComponent::InitializeProperties() { _agent = InitNumeric(_propName); }
void BndAlphaComponent::HandleChangedProperties() {
  if (_agent && _graphic) _graphic->color.a = _agent->GetFloatValue();
}

void BndSprite::InitializeComponent() { _image = gameObject().GetComponent<engine::Image>(); }
void BndSprite::InitializeProperties() { _agent = InitProperty<SpriteJet>(_propName); }
void BndSprite::HandleChangedProperties() {
  if (auto* s = dynamic_cast<SpriteJet*>(_agent); s && _image) _image->sprite = s->Get();
}

// --- interactable

void BaseBndInteractable::InitializeComponent() {
  _selectable = gameObject().GetComponent<engine::Selectable>();
  // The control and _prevInteractable must start out equal, or the early return in SetInteractable
  // would skip a needed change. If the path does not resolve, no value arrives and the control
  // stays disabled.
  if (_selectable) _selectable->SetInteractable(false);
  _prevInteractable = false;
}

void BaseBndInteractable::SetInteractable(bool interactable) {
  interactable = interactable != _invert;
  if (interactable == _prevInteractable) return;
  _prevInteractable = interactable;
  if (_selectable) _selectable->SetInteractable(interactable);
}

void BndInteractableBoolean::InitializeProperties() { _agent = InitProperty<JetProperty>(_propName); }
void BndInteractableBoolean::HandleChangedProperties() {
  if (_agent) SetInteractable(BoolOf(_agent));
}

void BndInteractableNumeric::InitializeProperties() { _agent = InitNumeric(_propName); }
void BndInteractableNumeric::HandleChangedProperties() {
  if (_agent) SetInteractable(CompareNumeric(_agent->GetFloatValue(), _point, _typeBinding));
}

// --- controls that write back

void BndSlider::InitializeComponent() {
  _slider = gameObject().GetComponent<engine::Slider>();
  if (!_slider) return;
  // Reads _agent at the time of the event, so the one listener keeps working after a reload
  // replaces the value. Handlers of _onSliderChanged run after the write and can read the new
  // number from the model.
  _listener = _slider->onValueChanged.AddListener([this](float v) {
    if (!_agent) return;
    _agent->SetFromFloat(v);  // redraws the slider without notification (HandleChangedProperties)
    _onSliderChanged.Invoke(v);
  });
}
void BndSlider::InitializeProperties() { _agent = InitNumeric(_valuePropName); }
void BndSlider::HandleChangedProperties() {
  if (_agent && _slider) _slider->SetValueWithoutNotify(_agent->GetFloatValue());
}
void BndSlider::OnDestroy() {
  // The listener captures this, so it has to go before the component does; a _listener of 0 means
  // none was added.
  if (_slider && _listener) _slider->onValueChanged.RemoveListener(_listener);
  BaseBndComponent::OnDestroy();
}

void BndToggleGroup::InitializeComponent() {
  _toggle = gameObject().GetComponent<engine::Toggle>();
  if (_toggle) _listener = _toggle->onValueChanged.AddListener([this](bool on) { OnToggle(on); });
}
void BndToggleGroup::InitializeProperties() { _agent = InitProperty<JetProperty>(_propInt); }
void BndToggleGroup::HandleChangedProperties() {
  auto* n = dynamic_cast<INumericReactive*>(_agent);
  // The number is cut to an int before the comparison, so 2.7 matches a _matchValue of 2.
  if (n && _toggle) _toggle->SetIsOnWithoutNotify(static_cast<int>(n->GetFloatValue()) == _matchValue);
}
// Switching on writes _matchValue, and other toggles bound to the same value redraw through their
// own subscriptions. Switching off writes nothing: with the value still at 2 and _matchValue 2,
// the redraw turns the toggle on again, and _onEnable is not raised.
void BndToggleGroup::OnToggle(bool on) {
  auto* n = dynamic_cast<INumericReactive*>(_agent);
  if (!n) return;
  if (on) {
    n->SetFromFloat(static_cast<float>(_matchValue));
    _onEnable.Invoke(_matchValue);
  } else {
    HandleChangedProperties();  // only a change of the value turns it off
  }
}
void BndToggleGroup::OnDestroy() {
  if (_toggle && _listener) _toggle->onValueChanged.RemoveListener(_listener);
  BaseBndComponent::OnDestroy();
}

void BndToggleOnce::InitializeComponent() {
  _toggle = gameObject().GetComponent<engine::Toggle>();
  if (_toggle) _listener = _toggle->onValueChanged.AddListener([this](bool on) { OnToggle(on); });
}
void BndToggleOnce::InitializeProperties() { _agent = InitProperty<Jet<bool>>(_propBool); }
void BndToggleOnce::HandleChangedProperties() {
  if (auto* b = dynamic_cast<Jet<bool>*>(_agent); b && _toggle)
    _toggle->SetIsOnWithoutNotify(b->Get() != _invert);
}
// Undoes the inversion applied when drawing: with _invert set, a stored true shows as off, and
// switching the toggle on stores false. _onChanged receives the stored value, not the toggle's
// state.
void BndToggleOnce::OnToggle(bool on) {
  auto* b = dynamic_cast<Jet<bool>*>(_agent);
  if (!b) return;
  const bool value = on != _invert;
  b->Set(value);
  _onChanged.Invoke(value);
}
void BndToggleOnce::OnDestroy() {
  if (_toggle && _listener) _toggle->onValueChanged.RemoveListener(_listener);
  BaseBndComponent::OnDestroy();
}

// The strings are the names the components are registered under, so renaming one affects templates
// that use it. The shared base classes are not registered, and the scene object bindings are
// chained at the end so that one call covers both sets.
void RegisterBindingComponents() {
  using engine::RegisterDescribedComponent;
  RegisterDescribedComponent<BndText>("BndText");
  RegisterDescribedComponent<BndTextFromLangKey>("BndTextFromLangKey");
  RegisterDescribedComponent<BndTextMulti>("BndTextMulti");
  RegisterDescribedComponent<BndVisibilityBoolean>("BndVisibilityBoolean");
  RegisterDescribedComponent<BndVisibilityNumeric>("BndVisibilityNumeric");
  RegisterDescribedComponent<BndVisibilityString>("BndVisibilityString");
  RegisterDescribedComponent<BndImageFill>("BndImageFill");
  RegisterDescribedComponent<BndAlphaComponent>("BndAlphaComponent");
  RegisterDescribedComponent<BndSprite>("BndSprite");
  RegisterDescribedComponent<BndInteractableBoolean>("BndInteractableBoolean");
  RegisterDescribedComponent<BndInteractableNumeric>("BndInteractableNumeric");
  RegisterDescribedComponent<BndSlider>("BndSlider");
  RegisterDescribedComponent<BndToggleGroup>("BndToggleGroup");
  RegisterDescribedComponent<BndToggleOnce>("BndToggleOnce");
  RegisterObjectBindings();
}

}  // namespace core
