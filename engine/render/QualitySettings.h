#pragma once
// Quality levels of the renderer: 0 "Low" and 1 "High" (the default). The low level skips costly
// passes (point lights); the render resolution is the screen's (Screen::SetRenderScale).
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  static int GetQualityLevel();
  // Clamped to the known levels.
  static void SetQualityLevel(int level);
  static const std::vector<std::string>& names();
  // Whether the renderer may skip costly passes (particles' soft edges, point lights) at this level.
  static bool IsLow() { return GetQualityLevel() == 0; }
  // Level 1, as at start (part of the engine's state reset).
  static void Reset() { SetQualityLevel(1); }
};

}  // namespace engine
