#pragma once
// One running interpolation, made by the factories in Tweens.h. The tween manager owns running tweens;
// callers keep a TweenPtr to control one (kill, restart, pause) — holding it does not keep a finished
// tween running. A tween bound to a scene object (its target or link) ends silently when that object
// is destroyed. All calls on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // The interpolation itself: `Begin` captures the start values (after the delay), `Apply` sets the
  // value for eased progress p, `End` runs when the tween is killed or completes.
  struct Driver {
    std::function<void()> begin;
    std::function<void(float p, int loop)> apply;
    std::function<bool()> alive;  // false once the target is gone
  };

  Tween(float duration, Driver driver);

  // Settings (chainable, before or while running).
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);  // progress through an authored curve over 0..1
  // Real time (ignores the time scale and pause) instead of game time.
  Tween& SetUnscaled(bool unscaled = true);
  // -1 loops forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(std::string id);
  // Ends the tween silently when `owner` (anything with a life token) is destroyed.
  template <class T>
  Tween& SetLink(const T& owner) {
    std::weak_ptr<char> life = owner.LifeToken();
    _link = [life] { return !life.expired(); };
    return *this;
  }
  Tween& OnStart(std::function<void()> f);
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnComplete(std::function<void()> f);
  Tween& OnKill(std::function<void()> f);

  // Control.
  void Kill(bool complete = false);
  // Starts again from the beginning (with its delay unless `skipDelay`), re-running if it had ended.
  void Restart(bool skipDelay = false);
  void Pause() { _paused = true; }
  void Play() { _paused = false; }
  // Jumps to the end, applies the final value and completes.
  void Complete();

  bool IsActive() const { return _active; }
  bool IsPlaying() const { return _active && !_paused; }
  bool IsComplete() const { return _completed; }
  float duration() const { return _duration; }
  float delay() const { return _delay; }
  float elapsed() const { return _elapsed; }  // seconds into the current loop (delay excluded)
  int completedLoops() const { return _loop; }
  bool unscaled() const { return _unscaled; }
  const std::string& id() const { return _id; }
  // The target key used by Tweens::Kill(target).
  const void* target = nullptr;

  // Manager internals: advances by seconds; returns false when the tween is finished.
  bool Advance(float seconds);

 private:
  float Progress(float t) const;
  void Finish(bool completed);

  float _duration;
  Driver _driver;
  float _delay = 0;
  float _delayLeft = 0;
  float _elapsed = 0;
  Ease _ease = Ease::OutQuad;
  bool _useCurve = false;
  AnimationCurve _curve;
  bool _unscaled = false;
  int _loops = 1;
  LoopType _loopType = LoopType::Restart;
  int _loop = 0;
  std::string _id;
  std::function<bool()> _link;
  std::function<void()> _onStart, _onUpdate, _onComplete, _onKill;
  bool _begun = false;
  bool _active = true;
  bool _paused = false;
  bool _completed = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
