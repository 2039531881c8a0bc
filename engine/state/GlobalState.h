#pragma once
// The engine's part of the process-wide state, and its reset. The whole game's reset point is
// game::GlobalState::Reset (game/app/GlobalState.h); it calls core's, which calls this one.
//
// Reset back to process start (run state):
//   scenes (active and persistent, pending loads, sequences), time, the calendar (the system's),
//   the shared random generator's seeded flag, the template cache, input and pointer state, the
//   quality level and resolution scale, the display's frame rate and vsync, render settings (fog, ambient),
//   the platform services (the desktop stand-ins), the preference store (closed; the next use opens the data
//   folder in force then).
// Kept (what the program knows, like its code): registered component types, builders, scene
// builders, in-memory templates, scene load listeners, loaded resources (meshes, textures, clips),
// the window's size and safe area, the data folder and the log's sinks.
//
// Call it between two games or tests, never inside a frame; an Engine may stay alive (its scenes go).
namespace engine::GlobalState {

void Reset();

}  // namespace engine::GlobalState
