#include "core/jet/JetProperty.h"

namespace core {

JetProperty::~JetProperty() = default;

std::any JetProperty::NonCastedValue() const { return {}; }

std::string JetProperty::ToString() const { return {}; }

}  // namespace core
