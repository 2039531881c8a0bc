#pragma once
// INumericReactive: a numeric jet seen as a float, for the numeric binding components (sliders, fill amounts,
// comparisons). Implemented by IntJet, FloatJet, LongJet and DecimalJet.
namespace core {

class INumericReactive {
 public:
  virtual ~INumericReactive() = default;
  virtual float GetFloatValue() const = 0;
  // Stores the float converted to the jet's type (and notifies if that changed the value).
  virtual void SetFromFloat(float value) = 0;
};

}  // namespace core
