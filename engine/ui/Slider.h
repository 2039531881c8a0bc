#pragma once
// A value between minValue and maxValue set by pressing or dragging along the control. The fill
// rectangle's anchors and the handle's anchors follow the value (as a slider's parts are laid out).
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
DL_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  std::string TypeName() const override { return "Slider"; }
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  UiEvent<float> onValueChanged;
  // Template fields ("value" and the child paths are read by hand).
  static void Describe(meta::Members<Slider>& m) {
    m.Base<Selectable>();
    m.Field("minValue", &Slider::minValue).Stored("min");
    m.Field("maxValue", &Slider::maxValue).Stored("max");
    m.Field("wholeNumbers", &Slider::wholeNumbers);
    m.Field("direction", &Slider::direction);
  }

  float value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

  void Awake() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override {}
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FromPointer(const PointerEventData& e);
  float _value = 0;
};

// A scroll bar: a value 0..1 and a handle `size` (0..1) of the track; dragging the handle or
// pressing the track moves the value. Scroll views drive it and listen to it.
class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  std::string TypeName() const override { return "Scrollbar"; }
  SliderDirection direction = SliderDirection::BottomToTop;
  Handle<RectTransform> handleRect;
  float size = 0.2f;
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;
  // Template fields ("value" and "handle" are read by hand).
  static void Describe(meta::Members<Scrollbar>& m) {
    m.Base<Selectable>();
    m.Field("direction", &Scrollbar::direction);
    m.Field("size", &Scrollbar::size);
  }

  float value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  void SetSize(float s);

  void Awake() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  float AxisFraction(const PointerEventData& e) const;
  float _value = 0;
  float _grabOffset = 0;
};

}  // namespace engine
