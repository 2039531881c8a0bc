#pragma once
// Application-level display settings: target frame rate and vsync. (The system language and
// opening an address are platform services: engine/services/Services.h.)

namespace engine {

class Display {
 public:
  // Frames per second the windowed loop aims at when vsync is off; -1 means "as fast as possible".
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Whether the swap waits for the display (set by the platform).
  static bool vsync();
  static void SetVsync(bool on);
};

}  // namespace engine
