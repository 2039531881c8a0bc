/*
 * Picks the field object the player aims at and shows it with a marker. TargetLoop calls Step once
 * per frame until the player dies; Step checks the held target and searches for another when there
 * is none or the retarget timer runs out. FindEnemy filters candidates with IsTargetValid, scores
 * them with GetPointsOnEnemy and keeps the best, and FindAutoTarget stores a changed result and
 * passes it to the marker through UpdateMarker.
 */
#include "game/player/PlayerTargeting.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

#include "core/timing/TimeScaleManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/player/TargetMarker.h"

namespace game {

// Default scoring curves, as keys of input and factor: angle in degrees, distance, sideways offset
// and damage multiplier. The -1 at 75 degrees is deliberate input for the scoring, where a
// negative factor rules a target out.
PlayerTargeting::PlayerTargeting() {
  AngleToMultiplayer = engine::AnimationCurve(
      {{0, 1, 0, 0}, {20, 0.8f, 0, 0}, {45, 0.3f, 0, 0}, {60, 0.05f, 0, 0}, {75, -1, 0, 0}});
  DistanceToMultiplayer =
      engine::AnimationCurve({{0, 1.5f, 0, 0}, {15, 1, 0, 0}, {40, 0.4f, 0, 0}, {80, 0.1f, 0, 0}});
  OffsetXToMultiplayer = engine::AnimationCurve({{0, 1, 0, 0}, {3, 0.8f, 0, 0}, {8, 0.3f, 0, 0}});
  ResistToMultiplayer = engine::AnimationCurve::Linear(0, 0, 2, 2);
}

// Without a weapon the distance is 0, which makes every target ahead too far away and so invalid.
float PlayerTargeting::GetWeaponDistance() const {
  return _weapon ? _weapon->weaponParams.GetBaseDistanceWithUpgrades() : 0.0f;
}

float PlayerTargeting::GetMaxTargetDistance() const {
  // The environment can shorten the weapon's reach but not extend it; with no such hook set,
  // infinity leaves the weapon's distance as the limit.
  const float limit =
      EnvironmentMaxTargetDistance ? EnvironmentMaxTargetDistance() : std::numeric_limits<float>::infinity();
  return std::min(GetWeaponDistance(), limit);
}

float PlayerTargeting::GetMarkerTimeK1() const { return _marker ? _marker->GetTargetTimeK1() : 0.0f; }

void PlayerTargeting::ResetTargeting() {
  if (_marker) _marker->ResetTargeting();
}

void PlayerTargeting::LossTargeting(float lossCritical) {
  if (_marker) _marker->LossTargeting(lossCritical);
}

// Builds the camera matrix for a single check; FindEnemy builds it once per search and calls the
// other overload for each object.
bool PlayerTargeting::IsTargetValid(IFieldObject* enemy) const {
  glm::mat4 viewProjection(1.0f);
  engine::Camera* cam = MainCamera();
  if (cam) viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
  return IsTargetValid(enemy, cam ? &viewProjection : nullptr, GetMaxTargetDistance());
}

engine::Camera* PlayerTargeting::MainCamera() const {
  // Looked up once and kept: the search runs every frame over every field object.
  if (!_camera) _camera = engine::Camera::main();
  return _camera.Get();
}

bool PlayerTargeting::IsTargetValid(IFieldObject* enemy, const glm::mat4* viewProjection,
                                    float maxDistance) const {
  if (!enemy) return false;
  // An object waiting for its death frame stays a valid target although it is inactive or out of
  // health, provided it passes the position checks below.
  const bool waiting = enemy->IsWaitDeathFrame();
  if (!enemy->IsActive() && !waiting) return false;
  if (enemy->GetHealth() <= 0 && !waiting) return false;
  const glm::vec3 pos = enemy->GetTransform().position();
  const glm::vec3 me = transform().position();
  // Only objects ahead along Z count, so a target is dropped as soon as the player runs past it.
  if (pos.z <= me.z) return false;
  const glm::vec3 d = pos - me;
  // Compares squares to spare a square root for each object.
  if (glm::dot(d, d) > maxDistance * maxDistance) return false;
  if (viewProjection) {
    // The viewport x of the camera, strictly inside the view.
    const glm::vec4 clip = *viewProjection * glm::vec4(pos, 1.0f);
    // Avoids dividing by zero for a point in the camera's own plane.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const float x = clip.x / w * 0.5f + 0.5f;
    // Only the horizontal position matters, so an object above or below the view can still be a
    // target. Written as a negated test, it also rejects a NaN.
    if (!(x > 0 && x < 1)) return false;
  }
  return true;
}

float PlayerTargeting::GetPointsOnPositionOffset(const glm::vec3& delta, float maxDistance,
                                                 float multiplier) const {
  const float len = glm::length(delta);
  // Besides dropping what is level with or behind the player, the 0.5 minimum keeps the division
  // by delta.z below well away from zero.
  if (len > maxDistance || delta.z < 0.5f) return 0;
  const float dx = std::abs(delta.x);
  const float a = AngleToMultiplayer.Evaluate(glm::degrees(std::atan(dx / delta.z)));
  const float b = DistanceToMultiplayer.Evaluate(len);
  const float c = OffsetXToMultiplayer.Evaluate(dx);
  // Each factor is checked by itself, because two negative ones would multiply into a positive
  // score. An object 15 straight ahead scores 1 * 1 * 1 times its priority; at 40 it scores 0.4
  // times.
  if (a < 0 || b < 0 || c < 0) return -1;
  return a * b * c * multiplier;
}

float PlayerTargeting::GetPointsOnEnemy(IFieldObject* enemy, float maxDistance, std::string* extInfo) const {
  const glm::vec3 delta = enemy->GetTransform().position() - transform().position();
  const float first = GetPointsOnPositionOffset(delta, maxDistance, enemy->GetMultiplierPriority());
  // With no weapon in hand the resistance is looked up as for an automatic one.
  const EWeaponType kind = _weapon ? _weapon->weaponParams.WeaponType : EWeaponType::Automatic;
  const float resist = enemy->GetDamageMultiplier(kind);
  const float r = ResistToMultiplayer.Evaluate(resist);
  // The default resist curve returns its input between 0 and 2, so an enemy that takes double
  // damage scores twice as high. Negative parts become 0, which FindEnemy never picks.
  const float score = first < 0 || r < 0 ? 0 : first * r;
  // The text shows the damage multiplier, the sideways offset and the rounded score; the search
  // passes null and skips the formatting.
  if (extInfo) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "\n%.1f\n%.1f\n\n%d", resist, std::abs(delta.x),
                  static_cast<int>(std::lround(score)));
    *extInfo = buf;
  }
  return score;
}

IFieldObject* PlayerTargeting::FindEnemy(float maxDistance) {
  IFieldObject* best = nullptr;
  float bestScore = 0;
  if (const std::vector<IFieldObject*>* list = FieldObjects ? FieldObjects() : nullptr) {
    engine::Camera* cam = MainCamera();
    glm::mat4 viewProjection(1.0f);
    if (cam) viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
    const float limit = GetMaxTargetDistance();
    for (std::size_t i = 0; i < list->size(); ++i) {
      IFieldObject* o = (*list)[i];
      if (!IsTargetValid(o, cam ? &viewProjection : nullptr, limit)) continue;
      const float score = GetPointsOnEnemy(o, maxDistance, nullptr);
      // Starting from 0 with a strict comparison, a score of 0 never wins and the earlier object
      // keeps a tie. Null is returned when nothing scores.
      if (score > bestScore) {
        bestScore = score;
        best = o;
      }
    }
  }
  CurrentTargetPt = bestScore;
  return best;
}

void PlayerTargeting::Start() {
  playerLive = true;
  // An already assigned marker is kept; otherwise one is created from the template, and with
  // neither the targeting runs without a marker.
  if (!_marker && !markerTemplate.empty()) {
    if (engine::GameObject* go = engine::Templates::Instantiate(markerTemplate)) {
      _marker = go->GetComponent<TargetMarker>();
      if (!_marker) engine::Log::Error("Marker template " + markerTemplate + " has no TargetMarker");
    }
  }
  if (_marker) _marker->SetTarget(nullptr, 0, 0);
  StartRoutine(TargetLoop());
}

void PlayerTargeting::OnDisable() {
  if (_marker) _marker->SetTarget(nullptr, 0, 0);
}

// Ends TargetLoop at its next check; the current target and marker are left as they are.
void PlayerTargeting::OnPlayerDie() { playerLive = false; }

engine::Routine PlayerTargeting::TargetLoop() {
  while (playerLive) {
    Step();
    co_await engine::WaitFrame{};
  }
}

void PlayerTargeting::Step() {
  // While game time is practically stopped, the target is neither checked nor replaced.
  if (core::TimeScaleManager::GameScale() < 0.01f) return;
  if (_curTarget.Held()) {
    IFieldObject* target = _curTarget.Get();
    // A target destroyed or pooled since the last frame is dropped like an invalid one.
    if (!target || !IsTargetValid(target)) {
      // The marker is cleared now, and the search for a successor waits for the next frame's Step.
      _curTarget.Reset();
      UpdateMarker();
    } else if (RetargetPeriod > 0) {
      autoTargetTimer -= engine::Time::deltaTime;
      if (autoTargetTimer < 0) FindAutoTarget();
    }
  } else {
    FindAutoTarget();
  }
}

void PlayerTargeting::FindAutoTarget() {
  IFieldObject* found = FindEnemy(GetMaxTargetDistance());
  // An unchanged result, including still having no target, leaves the marker alone, so its
  // SetTarget is not called again for the same object.
  if (found == _curTarget.Get()) return;
  _curTarget = FieldTarget(found);
  if (found) autoTargetTimer = RetargetPeriod;
  UpdateMarker();
}

void PlayerTargeting::UpdateMarker() {
  if (!_marker) return;
  IFieldObject* target = _curTarget.Get();
  if (!target) {
    _marker->SetTarget(nullptr, 0, 0);
    return;
  }
  const float speed = TargetSpeedMultiplier ? TargetSpeedMultiplier() : 1.0f;
  // A speed multiplier of 2 halves the targeting time; zero or negative values count as 1 so the
  // division stays valid.
  _marker->SetTarget(target, targetTime / (speed > 0 ? speed : 1.0f), target->GetFirePoint().y);
}

}  // namespace game
