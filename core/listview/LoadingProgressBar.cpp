/*
 * Turns progress reports into a shown value and notifies OnChangeProgress after each change.
 */
#include "core/listview/LoadingProgressBar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace core {

void LoadingProgressBar::UpdateProgressStep(float v) {
  // With a step of 0.01 at 0.50, a report of 0.505 shows 0.51, while 0.80 is taken as is.
  if (curValue + minProgressStep < 1 && v - curValue < minProgressStep)
    curValue += minProgressStep;
  else
    curValue = v;
  OnChangeProgress();
}

void LoadingProgressBar::Show() {
  if (auto* canvas = gameObject().GetComponentInParent<engine::Canvas>()) canvas->SetEnabled(true);
  curValue = 0;
  OnChangeProgress();
}

engine::Routine LoadingProgressBar::OnFinish() { co_await engine::WaitFrame{}; }

}  // namespace core
