#pragma once
#include "core/jet/INumericReactive.h"
#include "core/jet/Jet.h"

namespace core {

extern template class Jet<float>;

// A reactive 32-bit float (constructible from an int or a float). +0 and -0 are the same value, and so are
// two NaNs: setting either over the other sends nothing.
class FloatJet final : public Jet<float>, public INumericReactive {
 public:
  using Jet::Jet;
  float GetFloatValue() const override { return _value; }
  void SetFromFloat(float value) override { Set(value); }
};

}  // namespace core
