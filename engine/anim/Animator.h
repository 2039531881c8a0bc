#pragma once
// Runs an AnimatorController on its object: parameters (floats, ints, bools and triggers, by name
// or by hash), one current state whose clip poses the object's children, transitions with
// cross-fades, state enter/exit callbacks and animation events (named operations on this object's
// components, see GameObject::SendMessage). Advances every frame by scaled time × speed.
// Disabling freezes it; enabling it again resets it to the default state with default parameters.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator final : public Component {
 public:
  // The id of a parameter or state name (stable across runs and platforms).
  static int StringToHash(std::string_view name);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return _controller.get(); }

  float speed = 1;
  // Template fields read by the member description ("controller" is read by hand).
  // Template fields; "controller" is a resource path or an inline controller.
  static void Describe(meta::Members<Animator>& m) {
    m.Field("controller", &Animator::_controller).Set(&Animator::SetController);
    m.Field("speed", &Animator::speed);
  }

  void SetTrigger(int hash);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool GetTrigger(std::string_view name) const { return Get(StringToHash(name)) != 0; }
  void SetFloat(int hash, float value) { Set(hash, value); }
  void SetFloat(std::string_view name, float value) { Set(StringToHash(name), value); }
  float GetFloat(std::string_view name) const { return Get(StringToHash(name)); }
  void SetBool(int hash, bool value) { Set(hash, value ? 1.0f : 0.0f); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(std::string_view name) const { return Get(StringToHash(name)) != 0; }
  void SetInteger(std::string_view name, int value) { Set(StringToHash(name), static_cast<float>(value)); }
  int GetInteger(std::string_view name) const { return static_cast<int>(Get(StringToHash(name))); }

  // The current state (the target of a running cross-fade). Empty without a controller.
  const std::string& currentStateName() const;
  int currentStateHash() const;
  bool IsInState(std::string_view name) const { return currentStateName() == name; }
  // Time in the current state divided by its clip length (grows past 1 on looping clips).
  float normalizedTime() const;
  bool isInTransition() const { return _prev >= 0; }
  // The current state plays its mirrored clip (its mirror parameter was set when it was entered).
  bool isMirrored() const { return _mirror; }

  // Switches state at once (or fading over `duration` seconds), running the exit/enter callbacks.
  void Play(std::string_view state, float normalizedTime = 0);
  void CrossFade(std::string_view state, float duration);
  // Back to the default state with default parameters (the enter callback follows on the next update).
  void ResetToDefault();

  // Callbacks with the state entered or left; ids for RemoveListener.
  using StateCallback = std::function<void(Animator&, const AnimatorState&)>;
  int AddStateEnterListener(StateCallback f);
  int AddStateExitListener(StateCallback f);
  void RemoveListener(int id);

  // Advances by `dt` seconds (already scaled), fires events, takes at most one transition, poses.
  void Tick(float dt);

  void OnEnable() override;
  void Update() override;
  std::string TypeName() const override { return "Animator"; }

 private:
  void Set(int hash, float value);
  float Get(int hash) const;
  int ParamIndex(int hash) const;
  float StateSpeed(int state) const;
  bool ConditionsMet(const AnimatorTransition& t) const;
  void Enter(int state, float time, float fade);
  void Notify(bool enter, int state);
  void FireEvents(int state, float from, float to);
  void Pose();

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<float> _values;
  int _current = -1;
  float _time = 0;
  bool _fresh = true;  // no update in the current state yet: events at time 0 are still due
  int _prev = -1;      // state fading out
  bool _mirror = false, _prevMirror = false;  // the current / fading state plays its mirrored clip
  float _prevTime = 0;
  float _fade = 0, _fadeDuration = 0;
  bool _enterPending = false;
  bool _everEnabled = false;
  std::map<int, StateCallback> _enterListeners, _exitListeners;
  int _nextListener = 1;
  std::vector<std::vector<Handle<Transform>>> _targets;  // per state, then per mirrored state
  // The rest value of every channel any state has animated, captured before the first write; a
  // state that does not animate a channel puts it back to rest (with the state's blend weight).
  struct Rest {
    Transform* key;
    Handle<Transform> t;
    int channel;
    float value;
  };
  std::vector<Rest> _rest;
  struct StateRest {
    bool captured = false;                    // every binding of the state has its rest value
    std::size_t restCount = ~std::size_t(0);  // _rest size the list below was made for
    std::vector<int> uncovered;               // indices into _rest that the state does not animate
  };
  std::vector<StateRest> _stateRest;  // per state, then per mirrored state
  PoseBuffer _pose;
  std::vector<std::string> _warned;
};

}  // namespace engine
