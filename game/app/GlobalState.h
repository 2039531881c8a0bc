#pragma once
// The reset point of the whole process's state. Most holders of the engine, the core library and
// the game are process-wide (scene manager, clocks and calendar, templates, save records, logic
// registry, buses, books, states); this puts them all back as a new process finds them, so that
// nothing leaks from one game or test to the next. Tests call it in their set-up; a bot or a tool
// that plays several fresh games in one process calls it between them.
//
// Order: core::GlobalState::Reset (which first runs engine::GlobalState::Reset, see both headers
// for what each resets and keeps), then the game's: the save records' pointers, the design-data
// books (loaded again at the next start), the start root's loading count, the game state (Start,
// nothing pending), the installed cloud-sync logic, the last menu music track, the weapons' shared
// run screen, shot counters and test override. Registrations (RegisterAll) are kept: they are like
// code. A new process-wide holder of the game adds its reset here (the engine's and core's in
// their own GlobalState).
//
// After it, set up what main() sets up before a game (data folder, seed, calendar) and create
// the Engine. Never call it inside a frame.
namespace game::GlobalState {

void Reset();

}  // namespace game::GlobalState
