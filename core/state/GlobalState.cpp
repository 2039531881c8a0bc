/*
 * Returns the core library's static state to its starting values by calling the reset of each
 * owner in turn; it holds no state itself.
 */
#include "core/state/GlobalState.h"

#include "core/bus/AllBuses.h"
#include "core/bus/BusEventHistoryStorage.h"
#include "core/debugui/ScreenDebugConsole.h"
#include "core/fsm/FSMBase.h"
#include "core/lang/LangConvertFunc.h"
#include "core/prefs/PrefsCore.h"
#include "core/root/BaseA.h"
#include "core/timing/ScreenDebug.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/state/GlobalState.h"

namespace core::GlobalState {

void Reset() {
  engine::GlobalState::Reset();  // first: the scenes go without hooks
  BaseA::ResetForTests();
  TimeScaleManager::ResetAll();
  PrefsCore::Clear();
  PrefsCore::SavingAllow(false);
  // Null selects the default store again.
  PrefsCore::UseStore(nullptr);
  AllBuses::RemoveAllSubscribers();
  BusEventHistoryStorage::IsEnable = false;
  BusEventHistoryStorage::Clear();
  LangConvertFunc::Reset();
  ScreenDebug::Clear();
  ScreenDebugConsole::SetOverlayOn(false);
  // Drops the pointer to a clock set earlier, so the state machines no longer refer to it.
  FSMBase::SetDebugClock(nullptr);
}

}  // namespace core::GlobalState
