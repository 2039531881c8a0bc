/*
 * Copies the machine's debug text into Log, or empties Log without one.
 */
#include "core/fsm/FSMVsualizer.h"

#include "core/fsm/FSMBase.h"

namespace core {

void FSMVsualizer::Update() { Log = _fsm ? _fsm->GetDebugInfo() : std::string(); }

}  // namespace core
