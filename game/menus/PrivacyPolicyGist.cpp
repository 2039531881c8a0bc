/*
 * Runs the first-launch notice while measuring how fast the device draws, and carries the result
 * into the first mission. HandleAwake takes the time and frame baselines, Update counts from them,
 * and ToGame turns the count into a quality level before it loads mission 1. HandleContinue
 * reaches ToGame either through the comic viewer's callback or directly when there is nothing to
 * show.
 */
#include "game/menus/PrivacyPolicyGist.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Display.h"
#include "engine/services/Services.h"
#include "engine/settings/Settings.h"
#include "game/app/Global.h"
#include "game/books/Books.h"
#include "game/data/Prefs.h"
#include "game/data/SettingsPrefs_v1.h"
#include "game/menus/ComicsViewerGist.h"

namespace game {

void PrivacyPolicyGist::HandleAwake() {
  engine::Display::SetTargetFrameRate(kTargetFrameRate);
  _startTime = engine::Time::realtimeSinceStartup;
  _startFrame = engine::Time::frameCount;
  _frameCounter = 0;
  OnButton("ButtonContinue", [this] { HandleContinue(); });
  OnButton("ButtonPrivacy", [this] { HandleShowPrivacy(); });
}

// Frames that began after the notice was made.
void PrivacyPolicyGist::Update() {
  if (engine::Time::frameCount != _startFrame) _frameCounter += 1;
}

void PrivacyPolicyGist::HandleShowPrivacy() {
  const std::string url = engine::Settings::Get(kPrivacySetting, kPrivacyDefault);
  if (!engine::Services::OpenURL(url)) engine::Log::Warning("The privacy policy page could not be opened");
}

void PrivacyPolicyGist::HandleContinue() {
  std::vector<std::string> pages;
  // The key is checked before the lookup; a missing mission leaves pages empty, which selects the
  // direct start below.
  if (Books::Mission().Contains("1")) pages = Books::Mission()[1].ComicPages;
  auto* viewer = pages.empty() ? nullptr : Gist<ComicsViewerGist>();
  if (viewer) {
    // The pages stay on screen when done: the first mission's loading takes over.
    viewer->ShowComics(
        pages, [this] { ToGame(); }, false);
  } else {
    engine::Log::Error("Mission 1 has no comic; the first mission starts at once");
  }
  Deactivate();
  if (!viewer) ToGame();
}

EQualityLevel PrivacyPolicyGist::QualityForFrames(double frames, double seconds) {
  // Written as a negation so that a NaN duration also gives Low and the division never sees zero.
  // Both limits below are exclusive: 90 frames in 3 seconds make 30, which is Medium, and exactly
  // 18 is Low.
  if (!(seconds > 0)) return EQualityLevel::Low;
  const double fps = frames / seconds;
  if (fps > 30) return EQualityLevel::Best;
  if (fps > 18) return EQualityLevel::Medium;
  return EQualityLevel::Low;
}

EQualityLevel PrivacyPolicyGist::ChooseQuality() {
  const double seconds = engine::Time::realtimeSinceStartup - _startTime;
  const double fps = seconds > 0 ? _frameCounter / seconds : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", fps);
  engine::Log::Info(std::string("FPS ON START : ") + text);
  engine::Services::Analytics().Event("fpsOnStart", {{"fps", text}});
  const EQualityLevel level = QualityForFrames(_frameCounter, seconds);
  // Without loaded records the level is still returned, but nothing is stored.
  if (Prefs::IsInited()) {
    Prefs::Settings->QualityLevel = level;
    Prefs::Save(*Prefs::Settings);
  }
  return level;
}

void PrivacyPolicyGist::ToGame() {
  // A second call neither measures again nor loads the mission again.
  if (_toGameDone) return;
  _toGameDone = true;
  ChooseQuality();
  Global::LoadMissionByIndex(1);
}

}  // namespace game
