#include "core/jet/FloatJet.h"

namespace core {

template class Jet<float>;

}  // namespace core
