#pragma once
#include "core/jet/Jet.h"
#include "engine/base/Color.h"

namespace core {

extern template class Jet<engine::Color>;

// A reactive colour, compared field by field; its text is "RGBA(1.000, 0.500, 0.000, 1.000)".
class ColorJet final : public Jet<engine::Color> {
 public:
  using Jet::Jet;
  std::string ToString() const override;
};

}  // namespace core
