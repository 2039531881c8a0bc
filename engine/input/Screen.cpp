/*
 * Keeps one process-wide record of the screen and serves it through static calls. Without a
 * full-screen handler a resolution request changes the stored size; with one it changes only the
 * render scale. The safe area is turned into a rectangle on each read.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  // Insets of the safe area from the left, top, right and bottom edges, in pixels: kept as
  // insets so that the safe area follows the window when it is resized.
  glm::vec4 insets{0.0f};
  glm::ivec2 display{0, 0};
  float scale = 1.0f;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
glm::vec4 Screen::safeArea() {
  auto& s = S();
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  // Insets larger than the screen are cut so that the rectangle keeps at least one pixel each way;
  // left and top take their share first.
  const float left = std::min(s.insets.x, w - 1), right = std::min(s.insets.z, w - 1 - left);
  const float top = std::min(s.insets.y, h - 1), bottom = std::min(s.insets.w, h - 1 - top);
  return {left, bottom, w - left - right, h - top - bottom};
}
void Screen::SetSafeArea(glm::vec4 area) {
  auto& s = S();
  if (!(area.z > 0 && area.w > 0)) {
    s.insets = glm::vec4(0.0f);
    return;
  }
  // At 1280x720 the area (40, 20, 1200, 660) gives left 40, top 720 - 20 - 660 = 40, right 40 and
  // bottom 20.
  SetSafeAreaInsets({area.x, s.height - area.y - area.w, s.width - area.x - area.z, area.y});
}
void Screen::SetSafeAreaInsets(glm::vec4 insets) { S().insets = glm::max(insets, glm::vec4(0.0f)); }
glm::vec4 Screen::safeAreaInsets() { return S().insets; }
bool Screen::fullScreen() { return S().fullScreen; }
float Screen::dpi() { return 96.0f; }

glm::ivec2 Screen::currentResolution() {
  auto& s = S();
  return s.display.x > 0 ? s.display : glm::ivec2(s.width, s.height);
}
void Screen::SetCurrentResolution(glm::ivec2 r) { S().display = r; }

void Screen::SetResolution(int w, int h, bool full) {
  if (w <= 0 || h <= 0) return;
  if (fullScreenHandler) {
    float displayH = static_cast<float>(std::max(1, currentResolution().y));
    // A request for height 540 on a 1080 display gives scale 0.5; the width and `full` play no
    // part here.
    SetRenderScale(static_cast<float>(h) / displayH);
    return;
  }
  S().width = w;
  S().height = h;
  S().fullScreen = full;
}

void Screen::SetFullScreen(bool full) {
  // A handler that refuses leaves the stored flag as it was.
  if (fullScreenHandler && !fullScreenHandler(full)) return;
  S().fullScreen = full;
}
void Screen::SetSize(int w, int h) {
  if (w <= 0 || h <= 0) return;
  S().width = w;
  S().height = h;
}

float Screen::renderScale() { return S().scale; }
void Screen::SetRenderScale(float scale) { S().scale = std::clamp(scale, 0.25f, 1.0f); }

}  // namespace engine
