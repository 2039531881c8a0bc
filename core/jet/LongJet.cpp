/*
 * Converts a 64-bit reactive integer to and from float and holds the single instantiation of its
 * Jet base.
 */
#include "core/jet/LongJet.h"

#include <limits>

#include "core/jet/HalfEven.h"
#include "engine/base/Log.h"

namespace core {

template class Jet<std::int64_t>;

float LongJet::GetFloatValue() const { return static_cast<float>(_value); }

void LongJet::SetFromFloat(float value) {
  auto r = RoundHalfEven(value, std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
  // An empty result leaves the stored value as it was, and Set is not called.
  if (!r) {
    engine::Log::Error("LongJet: cannot store " + InvariantFloat(value) + " as an integer");
    return;
  }
  Set(*r);
}

}  // namespace core
