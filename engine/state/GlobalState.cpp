/*
 * Puts engine-wide state back by calling each subsystem's own reset in turn, with scenes shut down
 * before time, input and services are reset.
 */
#include "engine/state/GlobalState.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/input/Display.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/meta/Calendar.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/services/Services.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/EventSystem.h"

namespace engine::GlobalState {

void Reset() {
  SceneManager::Shutdown();
  Templates::ClearCache();
  Time::ResetAll();
  Calendar::Reset();
  Random::SetSeeded(false);
  Input::Reset();
  EventSystem::Reset();
  QualitySettings::Reset();
  Screen::SetRenderScale(1.0f);
  Display::SetTargetFrameRate(60);
  Display::SetVsync(false);
  RenderSettings::Reset();
  PrefStore::Reopen();
  Services::UseDesktop();
}

}  // namespace engine::GlobalState
