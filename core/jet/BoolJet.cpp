#include "core/jet/BoolJet.h"

namespace core {

template class Jet<bool>;

}  // namespace core
