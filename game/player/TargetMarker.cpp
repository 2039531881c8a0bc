/*
 * Shows how far the aim has settled on one target and reports that progress to the aiming code.
 * SetTarget restarts the timer, LateUpdate grows it and keeps the marker on the target's fire
 * point, and LossTargeting takes part of it back and pauses growth. The timer runs to 1.2 times
 * the full time while GetTargetTimeK1 reports at most 1, which leaves a small reserve.
 */
#include "game/player/TargetMarker.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
// Looks at direct children and stops at the first name match, so the result is null if that child
// has no Image.
engine::Image* FindImage(engine::GameObject& root, const std::string& name) {
  for (engine::Transform* child : root.transform().children()) {
    if (child->gameObject().name() == name) return child->gameObject().GetComponent<engine::Image>();
  }
  return nullptr;
}
}  // namespace

void TargetMarkerCircle::Start() {
  // Lives on the run's interface canvas, under the controls and screens (drawn first), so the intro,
  // a dialog or an enemy's card covers it.
  if (!gameObject().GetComponentInParent<engine::Canvas>()) {
    for (auto* canvas : engine::SceneManager::FindObjectsOfType<engine::Canvas>()) {
      transform().SetParent(&canvas->transform(), false);
      transform().SetAsFirstSibling();
      break;
    }
  }
  _image = FindImage(gameObject(), imageName);
  _image2 = FindImage(gameObject(), image2Name);
}

// A live target starts again from zero progress, even if it is the one already held. Without a
// live target the marker object is switched off.
void TargetMarkerCircle::SetTarget(IFieldObject* target, float timeToFullTarget, float offset) {
  if (gameObject().activeInHierarchy()) StopAllRoutines();
  pauseTargeting = false;
  _pausedUntil = -1;
  timeToCriticalDamage = timeToFullTarget;
  yOffset = offset;
  _target = FieldTarget(target);
  if (!_target) {
    gameObject().SetActive(false);
  } else {
    gameObject().SetActive(true);
    curTimer = 0;
  }
}

float TargetMarkerCircle::GetTargetTimeK1() const {
  if (timeToCriticalDamage <= 0) return 0;
  return std::clamp(curTimer / timeToCriticalDamage, 0.0f, 1.0f);
}

void TargetMarkerCircle::ResetTargeting() {
  curTimer = 0;
  pauseTargeting = false;
  _pausedUntil = -1;
}

void TargetMarkerCircle::LossTargeting(float lossCritical) {
  if (!gameObject().activeInHierarchy()) return;
  // One deadline: the latest shot decides when aiming grows again.
  pauseTargeting = true;
  _pausedUntil = engine::Time::time + PAUSE_TARGETTING_ON_FIRE;
  // With 2 s to full aim and the timer at 2.4, a lossCritical of 0.1 takes 0.2 s and leaves 2.2,
  // so the reported progress is still 1.
  curTimer = std::max(0.0f, curTimer - timeToCriticalDamage * lossCritical);
}

void TargetMarkerCircle::LateUpdate() {
  if (RunEnded && RunEnded()) {
    gameObject().SetActive(false);
    return;
  }
  // Tested before growth, so the timer grows again in the very frame in which the deadline passes.
  if (pauseTargeting && engine::Time::time >= _pausedUntil) pauseTargeting = false;
  if (!_target) return;
  const float full = timeToCriticalDamage * MAX_TARGETTING_FACTOR;
  if (!pauseTargeting && curTimer < full) {
    curTimer = std::clamp(curTimer + engine::Time::deltaTime, 0.0f, full);
  }
  Place();
}

void TargetMarkerCircle::Place() {
  IFieldObject* target = _target.Get();
  engine::Camera* cam = engine::Camera::main();
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!target || !cam || !rect) return;
  const glm::vec3 vp = cam->WorldToViewportPoint(target->GetFirePoint());
  glm::vec2 canvasSize(static_cast<float>(engine::Screen::width()),
                       static_cast<float>(engine::Screen::height()));
  if (auto* canvas = gameObject().GetComponentInParent<engine::Canvas>(); canvas && canvas->scaleFactor > 0) {
    canvasSize /= canvas->scaleFactor;
  }
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  // Viewport coordinates run from 0 to 1 and are scaled to canvas units: 1920 pixels at scale
  // factor 1.5 are 1280 units, so x = 0.5 lands at 640.
  rect->anchoredPosition = canvasSize * glm::vec2(vp.x, vp.y);
  const float k = timeToCriticalDamage > 0 ? curTimer / timeToCriticalDamage : 0.0f;
  const float s = _sizeAnimation.Evaluate(k);
  transform().SetLocalScale(glm::vec3(s, s, s));
  const float g = std::clamp(_redAnimation.Evaluate(k), 0.0f, 1.0f);
  // A higher g lowers red and blue together, so the images go from white at 0 to pure green at 1.
  const glm::vec4 colour(1 - g, 1, 1 - g, 1);
  if (_image) _image->color = colour;
  if (_image2) _image2->color = colour;
}

}  // namespace game
