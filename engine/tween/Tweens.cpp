/*
 * Builds tweens for values, colours and transforms, and keeps the running ones in one process-wide
 * list. A factory packs its work into driver closures: begin reads the start value when the delay
 * is over, apply writes the value for each step, and both share state through a shared_ptr.
 * Start() registers the tween through Track(), which also hooks Update() into the current engine's
 * frame. Update() then advances the list and drops the tweens that have ended.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine::Tweens {

namespace {

struct Manager {
  std::vector<TweenPtr> tweens;
  std::weak_ptr<char> engineToken;
};
Manager& M() {
  static Manager* m = new Manager();  // outlives every static user
  return *m;
}

// The frame callback holds the only lasting strong reference to the token, so engineToken expires
// when the engine lets go of that callback, and the next Track() attaches to the engine current
// then. With no engine yet, tweens are still listed but wait for a later Track() to attach.
void EnsureAttached() {
  auto& m = M();
  if (!m.engineToken.expired()) return;
  Engine* engine = Engine::Current();
  if (!engine) return;
  auto token = std::make_shared<char>(0);
  m.engineToken = token;
  engine->AddBeginFrame([token] { Update(Time::deltaTime, Time::unscaledDeltaTime); });
}

// The list owns the tween, which keeps the returned reference valid after the local pointer is
// gone. Nothing is captured or applied until the first Advance(), so callers can still chain
// settings; use Keep() to hold the tween past its end.
Tween& Start(float duration, Tween::Driver driver, const void* target = nullptr) {
  auto t = std::make_shared<Tween>(duration, std::move(driver));
  t->target = target;
  Track(t);
  return *t;
}

// The drivers capture a raw Transform pointer; Tween tests this function before it calls begin or
// apply, so the pointer is not used after the transform is gone.
std::function<bool()> AliveOf(Transform& t) {
  Handle<Transform> h(&t);
  return [h] { return static_cast<bool>(h); };
}

// Moves one or more components of a vector from their value at the start to `to`.
Tween& VectorTween(Transform& t, glm::vec3 to, float duration, bool mask[3], bool local) {
  auto from = std::make_shared<glm::vec3>(0.0f);
  Transform* tp = &t;
  // The mask parameter is a pointer to the caller's local array; this copy is what the closures
  // capture by value.
  bool m[3] = {mask[0], mask[1], mask[2]};
  Tween::Driver d;
  d.alive = AliveOf(t);
  d.begin = [=] { *from = local ? tp->localPosition() : tp->position(); };
  d.apply = [=](float p, int loop) {
    // Starting from the current vector leaves unmasked components alone, so a MoveX and a MoveY
    // can run on one transform together.
    glm::vec3 cur = local ? tp->localPosition() : tp->position();
    for (int i = 0; i < 3; ++i)
      if (m[i]) cur[i] = (*from)[i] + (to[i] - (*from)[i]) * (p + loop);
    local ? tp->SetLocalPosition(cur) : tp->SetPosition(cur);
  };
  return Start(duration, std::move(d), &t);
}

// Gives the curve between p1 (u = 0) and p2 (u = 1); p0 and p3 only shape the tangents.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float u) {
  float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

enum class ShakeWhat { Position, Rotation, Scale };

Tween& Shake(Transform& t, float duration, glm::vec3 strength, int vibrato, bool fadeOut, ShakeWhat what) {
  struct State {
    glm::vec3 origin{0.0f};
    glm::quat originRot{1, 0, 0, 0};
    int index = -1;
    glm::vec3 offset{0.0f};
  };
  auto st = std::make_shared<State>();
  Transform* tp = &t;
  vibrato = std::max(vibrato, 1);
  Tween::Driver d;
  d.alive = AliveOf(t);
  d.begin = [=] {
    st->origin = what == ShakeWhat::Position ? tp->localPosition() : tp->localScale();
    st->originRot = tp->localRotation();
  };
  d.apply = [=](float p, int) {
    glm::vec3 off(0.0f);
    if (p < 1) {
      // Picks a new random offset vibrato times per second under linear easing: duration 0.5,
      // vibrato 10 and p = 0.5 give 2.5, so index 2. Between changes the offset is held; at p = 1
      // it is zero, which puts the transform back at its origin.
      int index = static_cast<int>(p * duration * vibrato);
      if (index != st->index) {
        st->index = index;
        auto& rng = Random::Shared();
        st->offset = glm::vec3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
      }
      off = st->offset * strength * (fadeOut ? 1 - p : 1.0f);
    }
    switch (what) {
      case ShakeWhat::Position:
        tp->SetLocalPosition(st->origin + off);
        break;
      case ShakeWhat::Scale:
        tp->SetLocalScale(st->origin + off);
        break;
      case ShakeWhat::Rotation:
        tp->SetLocalRotation(st->originRot * glm::quat(glm::radians(off)));
        break;
    }
  };
  Tween& tw = Start(duration, std::move(d), &t);
  tw.SetEase(Ease::Linear);
  return tw;
}

}  // namespace

void Track(const TweenPtr& tween) {
  EnsureAttached();
  auto& v = M().tweens;
  // A tween restarted from its own callback is still listed until Update() removes ended ones; a
  // second entry would advance it twice per frame.
  if (std::find(v.begin(), v.end(), tween) == v.end()) v.push_back(tween);
}

Tween& Value(float from, float to, float duration, std::function<void(float)> setter) {
  Tween::Driver d;
  // loop is nonzero only for Incremental, where each loop continues from the last: from 2 to 5,
  // loop 1 at p = 0.5 gives 2 + 3 * 1.5 = 6.5.
  d.apply = [=](float p, int loop) { setter(from + (to - from) * (p + loop)); };
  return Start(duration, std::move(d));
}

Tween& To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  auto from = std::make_shared<float>(0.0f);
  Tween::Driver d;
  d.begin = [=] { *from = getter(); };
  d.apply = [=](float p, int loop) { setter(*from + (to - *from) * (p + loop)); };
  return Start(duration, std::move(d));
}

Tween& To(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
          const glm::vec3& to, float duration) {
  auto from = std::make_shared<glm::vec3>(0.0f);
  Tween::Driver d;
  d.begin = [=] { *from = getter(); };
  d.apply = [=](float p, int loop) { setter(*from + (to - *from) * (p + loop)); };
  return Start(duration, std::move(d));
}

Tween& ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
               float duration) {
  auto from = std::make_shared<Color>();
  Tween::Driver d;
  d.begin = [=] { *from = getter(); };
  // The loop index is ignored, so Incremental colours repeat like Restart.
  d.apply = [=](float p, int) {
    const Color& a = *from;
    setter(Color{a.r + (to.r - a.r) * p, a.g + (to.g - a.g) * p, a.b + (to.b - a.b) * p,
                 a.a + (to.a - a.a) * p});
  };
  return Start(duration, std::move(d));
}

Tween& Move(Transform& t, const glm::vec3& to, float duration) {
  bool m[3] = {true, true, true};
  return VectorTween(t, to, duration, m, false);
}
// The zeros in the target are placeholders that the mask keeps from being written.
Tween& MoveX(Transform& t, float to, float duration) {
  bool m[3] = {true, false, false};
  return VectorTween(t, glm::vec3(to, 0, 0), duration, m, false);
}
Tween& MoveY(Transform& t, float to, float duration) {
  bool m[3] = {false, true, false};
  return VectorTween(t, glm::vec3(0, to, 0), duration, m, false);
}
Tween& MoveZ(Transform& t, float to, float duration) {
  bool m[3] = {false, false, true};
  return VectorTween(t, glm::vec3(0, 0, to), duration, m, false);
}
Tween& LocalMove(Transform& t, const glm::vec3& to, float duration) {
  bool m[3] = {true, true, true};
  return VectorTween(t, to, duration, m, true);
}

// Takes degrees and turns by at most half a circle: from no rotation, 270 about one axis runs as
// -90, and 360 does not move at all.
static Tween& RotateImpl(Transform& t, const glm::vec3& toEuler, float duration, bool local) {
  auto from = std::make_shared<glm::quat>(1, 0, 0, 0);
  glm::quat to = glm::quat(glm::radians(toEuler));
  Transform* tp = &t;
  Tween::Driver d;
  d.alive = AliveOf(t);
  d.begin = [=] { *from = local ? tp->localRotation() : tp->rotation(); };
  d.apply = [=](float p, int) {
    glm::quat target = glm::dot(*from, to) < 0 ? -to : to;  // the short way round
    glm::quat q = glm::normalize(glm::slerp(*from, target, p));
    local ? tp->SetLocalRotation(q) : tp->SetRotation(q);
  };
  return Start(duration, std::move(d), &t);
}
Tween& Rotate(Transform& t, const glm::vec3& toEuler, float duration) {
  return RotateImpl(t, toEuler, duration, false);
}
Tween& LocalRotate(Transform& t, const glm::vec3& toEuler, float duration) {
  return RotateImpl(t, toEuler, duration, true);
}

Tween& Scale(Transform& t, const glm::vec3& to, float duration) {
  auto from = std::make_shared<glm::vec3>(1.0f);
  Transform* tp = &t;
  Tween::Driver d;
  d.alive = AliveOf(t);
  d.begin = [=] { *from = tp->localScale(); };
  d.apply = [=](float p, int loop) { tp->SetLocalScale(*from + (to - *from) * (p + loop)); };
  return Start(duration, std::move(d), &t);
}
Tween& Scale(Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }

Tween& Path(Transform& t, std::vector<glm::vec3> points, float duration, PathType type) {
  struct State {
    std::vector<glm::vec3> pts;      // start + points
    std::vector<glm::vec3> samples;  // the path, finely sampled
    std::vector<float> lengths;      // cumulative lengths of samples
  };
  auto st = std::make_shared<State>();
  Transform* tp = &t;
  Tween::Driver d;
  d.alive = AliveOf(t);
  d.begin = [=] {
    st->pts.clear();
    st->pts.push_back(tp->position());
    st->pts.insert(st->pts.end(), points.begin(), points.end());
    st->samples.clear();
    // Straight segments need only their end point; curved ones are cut into 16 chords, so 3
    // segments give 49 samples with the start.
    const int perSegment = type == PathType::CatmullRom ? 16 : 1;
    const auto& p = st->pts;
    int n = static_cast<int>(p.size());
    st->samples.push_back(p[0]);
    for (int i = 0; i + 1 < n; ++i)
      for (int k = 1; k <= perSegment; ++k) {
        float u = static_cast<float>(k) / perSegment;
        if (type == PathType::Linear)
          st->samples.push_back(p[i] + (p[i + 1] - p[i]) * u);
        else
          st->samples.push_back(
              CatmullRom(p[std::max(i - 1, 0)], p[i], p[i + 1], p[std::min(i + 2, n - 1)], u));
      }
    st->lengths.assign(1, 0.0f);
    for (std::size_t i = 1; i < st->samples.size(); ++i)
      st->lengths.push_back(st->lengths.back() + glm::length(st->samples[i] - st->samples[i - 1]));
  };
  d.apply = [=](float p, int) {
    if (st->samples.size() < 2) return;
    float total = st->lengths.back();
    float at = std::clamp(p, 0.0f, 1.0f) * total;
    // Looks up by distance, so speed is even whatever the spacing of the points: lengths 0, 3, 10
    // at p = 0.5 give at = 5, i = 2 and u = 2/7. i is at least 1 because i - 1 is read; a
    // zero-length segment takes its end point instead of dividing by zero.
    auto it = std::lower_bound(st->lengths.begin(), st->lengths.end(), at);
    std::size_t i =
        std::max<std::size_t>(1, std::min<std::size_t>(it - st->lengths.begin(), st->samples.size() - 1));
    float seg = st->lengths[i] - st->lengths[i - 1];
    float u = seg > 0 ? (at - st->lengths[i - 1]) / seg : 1.0f;
    tp->SetPosition(st->samples[i - 1] + (st->samples[i] - st->samples[i - 1]) * u);
  };
  Tween& tw = Start(duration, std::move(d), &t);
  tw.SetEase(Ease::Linear);
  return tw;
}

Tween& ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato, bool fadeOut) {
  return Shake(t, duration, strength, vibrato, fadeOut, ShakeWhat::Position);
}
Tween& ShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato, bool fadeOut) {
  return Shake(t, duration, strength, vibrato, fadeOut, ShakeWhat::Rotation);
}
Tween& ShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato, bool fadeOut) {
  return Shake(t, duration, strength, vibrato, fadeOut, ShakeWhat::Scale);
}

// The seconds are the tween's duration, not its delay, so OnStart runs on the first step and
// OnComplete after the wait.
Tween& Delay(float seconds) { return Start(seconds, Tween::Driver{}); }

// Walks a copy because callbacks may start tweens and grow the list. A null target matches the
// tweens made without one, such as those of Value(), To() and Delay().
int Kill(const void* target, bool complete) {
  int n = 0;
  auto copy = M().tweens;
  for (auto& t : copy)
    if (t->target == target && t->IsActive()) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

// An empty id matches every active tween that was given none.
int KillById(std::string_view id, bool complete) {
  int n = 0;
  auto copy = M().tweens;
  for (auto& t : copy)
    if (t->id() == id && t->IsActive()) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

void KillAll() {
  auto copy = M().tweens;
  for (auto& t : copy) t->Kill(false);
  M().tweens.clear();
}

// Counts paused tweens too, but not ended ones still waiting for Update() to remove them.
int ActiveCount() {
  int n = 0;
  for (auto& t : M().tweens)
    if (t->IsActive()) ++n;
  return n;
}

void Update(float scaledDelta, float unscaledDelta) {
  auto& v = M().tweens;
  // Tweens started during this update run from the next one.
  std::vector<TweenPtr> current = v;
  // The result is ignored: a callback may restart a tween that just ended, so the sweep below asks
  // IsActive() instead.
  for (auto& t : current) t->Advance(t->unscaled() ? unscaledDelta : scaledDelta);
  v.erase(std::remove_if(v.begin(), v.end(), [](const TweenPtr& t) { return !t->IsActive(); }), v.end());
}

TweenPtr Keep(Tween& tween) { return tween.shared_from_this(); }

}  // namespace engine::Tweens
