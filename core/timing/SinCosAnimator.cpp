/*
 * Each call moves both stored phases on by scaled time before reading them, so two calls in one
 * frame move the point twice.
 */
#include "core/timing/SinCosAnimator.h"

#include <cmath>

namespace core {

glm::vec2 SinCosAnimator::Update(float dt) {
  timeX += xTimeScale * dt;
  timeY += yTimeScale * dt;
  return {std::cos(timeX) * xRadius, std::sin(timeY) * yRadius};
}

}  // namespace core
