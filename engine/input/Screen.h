#pragma once
// The display as the game sees it: the screen size in pixels, the safe area, full screen, the
// quality level with its render-resolution scale and the target frame rate. Headless runs keep the
// values they are given (1280x720 by default); the platform updates them from the window and
// installs the handler that really changes the window. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // The area not covered by notches or rounded corners: (x, y, width, height) in pixels, bottom-left
  // origin. The whole screen unless the platform or a test sets one.
  static glm::vec4 safeArea();
  static void SetSafeArea(glm::vec4 area);
  static bool fullScreen();
  static float dpi();

  // Asks for a new window size (and full-screen state). Headless: the size just changes.
  static void SetResolution(int width, int height, bool fullScreen);
  // The platform's (and tests') report of the real size, after a window resize for example.
  static void SetSize(int width, int height);

  // Installed by the platform: changes the real window. Returns false when it could not.
  static inline std::function<bool(int, int, bool)> resolutionHandler;
};

// Quality levels: 0 "Low" and 1 "High" by default. Each level scales the 3D render resolution.
class QualitySettings {
 public:
  static int GetQualityLevel();
  static void SetQualityLevel(int level);
  static const std::vector<std::string>& names();
  // The 3D scene is drawn at screen size x this scale (0.25..1), then stretched; the interface is
  // always drawn at full size. Setting the level sets the level's default scale (0.6 low, 1 high).
  static float resolutionScale();
  static void SetResolutionScale(float scale);
  // Whether the renderer may skip costly passes (particles' soft edges, point lights) at this level.
  static bool IsLow() { return GetQualityLevel() == 0; }
};

}  // namespace engine
