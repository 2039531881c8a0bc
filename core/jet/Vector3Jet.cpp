/*
 * Joins the texts of the three components with colons, in x, y, z order.
 */
#include "core/jet/Vector3Jet.h"

#include "core/jet/InvariantText.h"

namespace core {

std::string Vector3Jet::ToString() const {
  return ToInvariantText(_value.x) + ":" + ToInvariantText(_value.y) + ":" + ToInvariantText(_value.z);
}

}  // namespace core
