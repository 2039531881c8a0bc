/*
 * Instantiates the nullable text Jet and reads it as plain text.
 */
#include "core/jet/StringJet.h"

namespace core {

template class Jet<NullableText>;

const std::string& StringJet::Text() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  return _value ? *_value : empty;
}

}  // namespace core
