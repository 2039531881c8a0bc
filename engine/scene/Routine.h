#pragma once
// Sequences across frames as C++ coroutines. A function returning Routine may co_await:
//   WaitFrame{}            resume in the next frame's sequence phase
//   WaitSeconds{s}         resume once s seconds of game (scaled) time have passed (at least one frame)
//   WaitRealSeconds{s}     the same in real (unscaled) seconds
//   WaitUntil{predicate}   resume in the first later frame where predicate() is true
//   another Routine        run it to its end first (it starts at once)
// Routines are started by a Component (Component::StartRoutine) and end with it.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  enum class WaitKind { None, Frame, GameTime, RealTime, Until, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    long long waitFrame = 0;  // frame count when the wait began
    double waitUntilTime = 0;
    std::function<bool()> predicate;
    handle_type child;  // the nested routine awaited (owned by the awaiter in this frame)
    std::exception_ptr error;

    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitFrame);
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealSeconds w);
    Awaiter await_transform(WaitUntil w);
    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine child);
  };

  Routine() = default;
  explicit Routine(handle_type h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(_h); }
  bool Done() const { return !_h || _h.done(); }
  // Runs the routine (its innermost awaited child first) as far as it can go now. Returns false
  // once it has finished. Rethrows an exception the routine let escape.
  bool Step();
  // Whether the current wait has ended, so that Step would make progress.
  bool Ready() const;
  void Reset() {
    if (_h) _h.destroy();
    _h = {};
  }

 private:
  handle_type _h;
};

// An exception the child lets escape, in its first step or later, is rethrown at the parent's co_await.
struct Routine::promise_type::ChildAwaiter {
  Routine child;
  std::exception_ptr error;  // thrown by the child's first step
  bool await_ready() noexcept;
  void await_suspend(handle_type parent) noexcept;
  void await_resume();
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return ChildAwaiter{std::move(child), nullptr};
}

}  // namespace engine
