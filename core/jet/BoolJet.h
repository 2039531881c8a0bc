#pragma once
#include "core/jet/Jet.h"

namespace core {

extern template class Jet<bool>;

// A reactive boolean; its text is "True" or "False".
class BoolJet final : public Jet<bool> {
 public:
  using Jet::Jet;
};

}  // namespace core
