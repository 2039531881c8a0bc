#pragma once
// The display as the game sees it: the screen size in pixels, the safe area, full screen, the
// quality level with its render-resolution scale and the target frame rate. Headless runs keep the
// values they are given (1280x720 by default); the platform updates them from the window and
// installs the handler that really changes the window. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  // The area not covered by notches or rounded corners: (x, y, width, height) in pixels, bottom-left
  // origin. The whole screen unless the platform or a test sets one.
  static glm::vec4 safeArea();
  // Sets the safe area as a rectangle at the current size; it is kept as insets from the edges.
  static void SetSafeArea(glm::vec4 area);
  // The safe area as insets (left, top, right, bottom) in pixels, which follow a resized window:
  // a phone's notch and rounded corners, or --safe-area on a desktop to try a layout.
  static void SetSafeAreaInsets(glm::vec4 insets);
  static glm::vec4 safeAreaInsets();
  static bool fullScreen();
  static float dpi();

  // The display's own resolution (a desktop's monitor); the screen size where there is none.
  static glm::ivec2 currentResolution();
  static void SetCurrentResolution(glm::ivec2 resolution);

  // Asks for a render resolution, as a phone game does to trade sharpness for speed. Headless runs
  // take the size as the new screen size. On a desktop window the window keeps its size and place
  // (a game must not resize or take over a desktop): the 3D scene is drawn at height /
  // currentResolution().y of the window's size instead (renderScale) and the
  // full-screen request is ignored; SetFullScreen switches full screen explicitly.
  static void SetResolution(int width, int height, bool fullScreen);
  // The 3D scene is drawn at screen size x this scale (0.25..1), then stretched; the interface is
  // always drawn at full size. SetResolution sets it on desktops.
  static float renderScale();
  static void SetRenderScale(float scale);
  static void SetFullScreen(bool fullScreen);
  // The platform's (and tests') report of the real size, after a window resize for example.
  static void SetSize(int width, int height);

  // Installed by the platform for a desktop window: switches full screen. Returns false when it
  // could not. While installed, SetResolution scales the render instead of changing the size.
  static inline std::function<bool(bool)> fullScreenHandler;
};

}  // namespace engine
