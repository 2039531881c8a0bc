#pragma once
// The core library's part of the process-wide state, and its reset (the engine's included). The
// whole game's reset point is game::GlobalState::Reset (game/app/GlobalState.h), which calls this.
//
// Reset back to process start: first engine::GlobalState::Reset (the scenes go without hooks), then
// the logic registry (logics dropped without their HandleUninit, the
// game's one-time initialisation not done, no hand-over pending), the time scales, the loaded save
// records (saving not allowed, the default store), every bus event type's subscribers and the bus
// history (recording off), the localisation book and language, the screen debug log and overlay,
// the state machines' debug clock.
// Kept: registered types and whatever engine::GlobalState keeps.
//
// Call it between two games or tests, never inside a frame.
namespace core::GlobalState {

void Reset();

}  // namespace core::GlobalState
