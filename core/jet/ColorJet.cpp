/*
 * Formats the held colour as text with three decimals per channel, so colours that differ slightly
 * can read the same.
 */
#include "core/jet/ColorJet.h"

#include <cstdio>

namespace core {

template class Jet<engine::Color>;

std::string ColorJet::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof(buf), "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(_value.r),
                static_cast<double>(_value.g), static_cast<double>(_value.b), static_cast<double>(_value.a));
  return buf;
}

}  // namespace core
