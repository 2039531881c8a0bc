#pragma once
#include "core/jet/Decimal.h"
#include "core/jet/INumericReactive.h"
#include "core/jet/Jet.h"

namespace core {

extern template class Jet<Decimal>;

// A reactive decimal number (six decimal places, see Decimal). As a float: the value rounded to the nearest
// integer, halves to even (2.6 -> 3); set from a float: the float converted by Decimal::FromFloat (NaN,
// infinities and values out of range are logged as errors and leave the value).
class DecimalJet final : public Jet<Decimal>, public INumericReactive {
 public:
  using Jet::Jet;
  float GetFloatValue() const override;
  void SetFromFloat(float value) override;
};

}  // namespace core
