#pragma once
// Easing functions for tweens: map progress 0..1 to eased progress (0 at 0, 1 at 1; Back and
// Elastic overshoot in between).
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

float EaseValue(Ease ease, float t);
// By name ("OutQuad"); Linear (and false) for an unknown name.
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace engine
