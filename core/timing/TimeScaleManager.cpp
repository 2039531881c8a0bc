/*
 * Folds four stored factors into one engine time scale; each setter stores its factor and
 * reapplies the whole product at once.
 */
#include "core/timing/TimeScaleManager.h"

#include <algorithm>

#include "engine/base/Time.h"

namespace core {

void TimeScaleManager::Apply() {
  float total = TotalScale();
  engine::Time::SetTimeScale(total);
  // With an unscaled step of 0.02 s, a total of 2 gives 0.04, cut to 0.025; a total of 0 still
  // leaves a step of 0.00001.
  engine::Time::fixedDeltaTime = std::clamp(engine::Time::fixedUnscaledDeltaTime * total, 0.00001f, 0.025f);
}

void TimeScaleManager::SetDevScale(float v) {
  _dev = v;
  Apply();
}
void TimeScaleManager::SetGameScale(float v) {
  _game = v;
  Apply();
}
void TimeScaleManager::SetSideMissionScale(float v) {
  _side = v;
  Apply();
}
void TimeScaleManager::SetShootScale(float v) {
  _shoot = v;
  Apply();
}

void TimeScaleManager::Reset() {
  _game = 1;
  _side = 1;
  // Runs before Apply, so factors the callback changes are part of the product.
  if (OnReset) OnReset();
  Apply();
}

void TimeScaleManager::ResetAll() {
  _dev = _game = _side = _shoot = 1;
  Apply();
}

}  // namespace core
