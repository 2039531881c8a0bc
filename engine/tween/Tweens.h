#pragma once
// Factories and the manager of tweens. Each factory starts a tween at once (it runs from the next
// frame, after its delay) and returns it for settings: Tweens::Move(t, {0, 0, 5}, 2).SetEase(...).
// Tweens advance at the start of every frame by game time (scaled) or, with SetUnscaled, real time.
// Transform tweens stop when the transform's object is destroyed. Defaults: ease OutQuad, no delay.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class PathType { Linear, CatmullRom };

namespace Tweens {

// Plain values through a setter (light intensities, volumes, fills...).
Tween& Value(float from, float to, float duration, std::function<void(float)> setter);
// From the getter's value when the tween begins.
Tween& To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween& To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
          const glm::vec3& to, float duration);
Tween& ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
               float duration);

// Transforms (world space unless "Local").
Tween& Move(Transform& t, const glm::vec3& to, float duration);
Tween& MoveX(Transform& t, float to, float duration);
Tween& MoveY(Transform& t, float to, float duration);
Tween& MoveZ(Transform& t, float to, float duration);
Tween& LocalMove(Transform& t, const glm::vec3& to, float duration);
// To Euler angles in degrees (the shortest way for each axis).
Tween& Rotate(Transform& t, const glm::vec3& toEuler, float duration);
Tween& LocalRotate(Transform& t, const glm::vec3& toEuler, float duration);
Tween& Scale(Transform& t, const glm::vec3& to, float duration);
Tween& Scale(Transform& t, float to, float duration);
// Through `points` (world space), starting where the transform is when the tween begins; speed is
// even along the path.
Tween& Path(Transform& t, std::vector<glm::vec3> points, float duration,
            PathType type = PathType::CatmullRom);
// Random offsets of up to `strength` per axis, `vibrato` changes per second, fading out, back to the
// starting local value at the end. Rotation strengths are degrees.
Tween& ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                     bool fadeOut = true);
Tween& ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                     bool fadeOut = true);
Tween& ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                  bool fadeOut = true);
// An empty tween: a timer that calls OnComplete after `seconds`.
Tween& Delay(float seconds);

// Kills every tween whose target (a Transform*, or Tween::target set by the caller) is `target`;
// returns how many.
int Kill(const void* target, bool complete = false);
int KillById(std::string_view id, bool complete = false);
void KillAll();
int ActiveCount();
// Advances every tween; the engine calls it at the start of each frame (tests may call it).
void Update(float scaledDelta, float unscaledDelta);
// The tween as a shared pointer (to keep control of it beyond the factory's call).
TweenPtr Keep(Tween& tween);
// Hands `tween` to the manager, which advances it every frame until it ends (the factories and a
// restart of a finished tween call it).
void Track(const TweenPtr& tween);

}  // namespace Tweens
}  // namespace engine
