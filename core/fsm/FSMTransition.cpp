/*
 * Holds the rule for where a transition may start, as one list of state names and a flag telling
 * whether the list admits or bars them.
 */
#include "core/fsm/FSMTransition.h"

namespace core {

FSMTransition& FSMTransition::OnlyFromNames(std::vector<std::string> states) {
  _statesFrom = std::move(states);
  _statesFromIncluded = true;
  return *this;
}

FSMTransition& FSMTransition::ExcludeFromNames(std::vector<std::string> states) {
  _statesFrom = std::move(states);
  _statesFromIncluded = false;
  return *this;
}

// An empty list admits every state, whatever the flag. Excluding Dead gives false for Dead and
// true for Move.
bool FSMTransition::CheckTransiteFromName(std::string_view current) const {
  if (_statesFrom.empty()) return true;
  for (const auto& s : _statesFrom)
    if (s == current) return _statesFromIncluded;
  return !_statesFromIncluded;
}

// Excluding Dead on a back transition gives "ALL except [Dead] > BACK".
std::string FSMTransition::ToString() const {
  std::string out;
  if (_statesFrom.empty()) {
    out = "ALL";
  } else {
    if (!_statesFromIncluded) out = "ALL except ";
    out += "[";
    for (size_t i = 0; i < _statesFrom.size(); ++i) {
      if (i) out += ",";
      out += _statesFrom[i];
    }
    out += "]";
  }
  out += " > ";
  out += ToState ? *ToState : std::string("BACK");
  return out;
}

}  // namespace core
