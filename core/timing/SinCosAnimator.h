#pragma once
// A small oscillator: cos on x and sin on y with their own radii and speeds.
#include <glm/vec2.hpp>

namespace core {

class SinCosAnimator {
 public:
  float timeX = 1.5707964f;  // starts at pi/2
  float timeY = 0;
  float xRadius = 0, yRadius = 0;
  float xTimeScale = 1, yTimeScale = 1;

  // Advances both times by dt times their scales; returns (cos(timeX) * xRadius, sin(timeY) * yRadius).
  glm::vec2 Update(float dt);
};

}  // namespace core
