#pragma once
#include <cstdint>

#include "core/jet/INumericReactive.h"
#include "core/jet/Jet.h"

namespace core {

extern template class Jet<std::int64_t>;

// A reactive 64-bit signed integer. As a float: the value (rounded to float precision); set from a float:
// rounded to the nearest integer, halves to even. NaN or a float outside the range is logged and ignored.
class LongJet final : public Jet<std::int64_t>, public INumericReactive {
 public:
  using Jet::Jet;
  float GetFloatValue() const override;
  void SetFromFloat(float value) override;
};

}  // namespace core
