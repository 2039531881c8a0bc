#pragma once
// The desktop platform: an SDL window with an OpenGL 3.3 core context (windowed, or SDL's offscreen
// driver, which renders with Mesa/EGL and needs no display), event polling into engine::Input,
// rendering through engine::RenderSystem, the frame-rate limit, and a PNG of the last frame at quit.
// Headless runs make no window and no GL context; Input and Screen still work and tests feed them.
#include <string>

#include "engine/scene/Engine.h"

namespace engine::Platform {

struct Options {
  RunMode mode = RunMode::Headless;
  int width = 1280;
  int height = 720;
  std::string title = "Grave Sprint";
  std::string screenshotPath;  // when set, the last frame is written here as a PNG at quit
  bool vsync = false;
};

// Hooks input polling, rendering and the screenshot into `engine`. Returns false (and logs why)
// when the window or the context cannot be made. Call once, before the first frame.
bool Init(Engine& engine, const Options& options);
// Why a duty of the quit failed (the screenshot could not be written, with the system's reason);
// empty when none did. Read it before Shutdown, which forgets it.
std::string QuitFailure();
// Closes the window and the context and removes the hooks. Safe to call more than once.
void Shutdown();
// True when a window with a GL context exists.
bool HasWindow();

}  // namespace engine::Platform
