#pragma once
// A loading bar whose shown value creeps forward: an update that would move it less than one step
// (or back) while it is below 1 - step moves it by one step instead, so it never stands still;
// a value far enough ahead is taken at once.
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace core {

class LoadingProgressBar : public engine::Component {
 public:
  float curValue = 0;
  float minProgressStep = 0.01f;

  float Progress() const { return curValue; }
  void Progress(float v) { UpdateProgressStep(v); }
  void UpdateProgressStep(float v);
  // Enables the bar's canvas and starts from 0.
  void Show();
  // Waits one frame and ends.
  engine::Routine OnFinish();

  static void Describe(engine::meta::Members<LoadingProgressBar>& m) {
    m.Field("minProgressStep", &LoadingProgressBar::minProgressStep);
  }

 protected:
  // Called after every change of the shown value.
  virtual void OnChangeProgress() {}
};

// The menu's loading bar; behaves as its base.
class CoolLoadProgress : public LoadingProgressBar {
 public:
  static void Describe(engine::meta::Members<CoolLoadProgress>& m) { m.Base<LoadingProgressBar>(); }
};

}  // namespace core
