#pragma once
#include <cstdint>

#include "core/jet/INumericReactive.h"
#include "core/jet/Jet.h"

namespace core {

extern template class Jet<std::int32_t>;

// A reactive 32-bit signed integer. As a float: the value; set from a float: rounded to the nearest integer,
// halves to even. A float that is NaN or outside the int range is logged as an error and leaves the value.
class IntJet final : public Jet<std::int32_t>, public INumericReactive {
 public:
  using Jet::Jet;
  float GetFloatValue() const override;
  void SetFromFloat(float value) override;
};

}  // namespace core
