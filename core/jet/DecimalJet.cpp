/*
 * Bridges a decimal jet and plain floats: a write converts first and reaches Set only on success,
 * so a rejected float notifies nobody.
 */
#include "core/jet/DecimalJet.h"

#include "engine/base/Log.h"

namespace core {

template class Jet<Decimal>;

float DecimalJet::GetFloatValue() const { return static_cast<float>(_value.RoundToInteger()); }

void DecimalJet::SetFromFloat(float value) {
  auto d = Decimal::FromFloat(value);
  if (!d) {
    engine::Log::Error("DecimalJet: cannot store " + InvariantFloat(value) + " as a decimal");
    return;
  }
  Set(*d);
}

}  // namespace core
