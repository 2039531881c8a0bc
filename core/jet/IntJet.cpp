/*
 * Bridges an integer jet and plain floats; a float is rounded and range-checked before Set sees
 * it.
 */
#include "core/jet/IntJet.h"

#include <limits>

#include "core/jet/HalfEven.h"
#include "engine/base/Log.h"

namespace core {

template class Jet<std::int32_t>;

// Above 2^24 a float cannot hold every integer: 16777217 reads as 16777216.
float IntJet::GetFloatValue() const { return static_cast<float>(_value); }

void IntJet::SetFromFloat(float value) {
  auto r = RoundHalfEven(value, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max());
  if (!r) {
    engine::Log::Error("IntJet: cannot store " + InvariantFloat(value) + " as an integer");
    return;
  }
  Set(static_cast<std::int32_t>(*r));
}

}  // namespace core
