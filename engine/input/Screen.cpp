#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  bool hasSafeArea = false;
  glm::vec4 safe{0.0f};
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
  return s.hasSafeArea ? s.safe : glm::vec4(0, 0, s.width, s.height);
}
void Screen::SetSafeArea(glm::vec4 area) {
  S().safe = area;
  S().hasSafeArea = area.z > 0 && area.w > 0;
}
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
    SetRenderScale(static_cast<float>(h) / displayH);
    return;
  }
  S().width = w;
  S().height = h;
  S().fullScreen = full;
}

void Screen::SetFullScreen(bool full) {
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
