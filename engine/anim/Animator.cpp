/*
 * Runs an animation state machine: each Update advances the current state's time, fires its clip
 * events, takes at most one transition and writes the pose. Parameters live in _values, parallel
 * to the controller's parameter list, and are read by conditions, speeds and mirroring. Play,
 * CrossFade and transitions all change state through Enter, which may keep the old state as _prev
 * for a fade. Listeners and event receivers can call back into the animator, so Tick holds its own
 * controller pointer and checks for changes after such calls.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookCall.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
  // FNV-1a, 32 bits.
  uint32_t h = 2166136261u;
  // Bytes are taken as unsigned so characters above 127 are not sign-extended into the upper bits
  // of the hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  _targets.clear();
  _stateRest.clear();
  // Two target lists per state: slot s serves the plain clip and slot s + state count the mirrored
  // one, as Pose indexes them.
  if (_controller) _targets.resize(_controller->states.size() * 2);
  ResetToDefault();
}

// Returns parameters, times and fades to their starting values. Listeners are kept.
void Animator::ResetToDefault() {
  _values.clear();
  _current = -1;
  _prev = -1;
  _time = _prevTime = _fade = _fadeDuration = 0;
  _enterPending = false;
  if (!_controller) return;
  // Fills _values in the controller's order, so an index from ParamIndex is valid in both lists.
  // Triggers start unset whatever their default says.
  for (auto& p : _controller->parameters)
    _values.push_back(p.type == AnimatorParameterType::Trigger ? 0 : p.defaultValue);
  _current = _controller->defaultState;
  _fresh = true;
  // The enter callback waits for the first Tick, so listeners added after SetController still hear
  // about the default state.
  _enterPending = true;
}

int Animator::ParamIndex(int hash) const { return _controller ? _controller->FindParameter(hash) : -1; }

void Animator::Set(int hash, float value) {
  int i = ParamIndex(hash);
  if (i < 0) {
    // _warned also holds event names; the prefix keeps the two kinds of entry apart. Each unknown
    // hash is logged once.
    std::string key = "param:" + std::to_string(hash);
    if (std::find(_warned.begin(), _warned.end(), key) == _warned.end()) {
      _warned.push_back(key);
      Log::Warning("Animator on '" + gameObject().name() + "': no parameter with hash " +
                   std::to_string(hash));
    }
    return;
  }
  _values[i] = value;
}

float Animator::Get(int hash) const {
  int i = ParamIndex(hash);
  return i < 0 ? 0.0f : _values[i];
}

void Animator::SetTrigger(int hash) { Set(hash, 1); }
void Animator::ResetTrigger(int hash) {
  // Checked first so that resetting an unknown trigger stays silent, while SetTrigger warns.
  if (ParamIndex(hash) >= 0) Set(hash, 0);
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return _controller && _current >= 0 ? _controller->states[_current].name : kNone;
}

int Animator::currentStateHash() const {
  return _controller && _current >= 0 ? _controller->states[_current].hash : 0;
}

float Animator::normalizedTime() const {
  if (!_controller || _current < 0) return 0;
  auto& clip = _controller->states[_current].clip;
  // The time is not wrapped: 2.5 seconds into a looping 1 second clip gives 2.5. A state without a
  // playable length counts as complete once time has passed.
  return clip && clip->length > 0 ? _time / clip->length : (_time > 0 ? 1.0f : 0.0f);
}

int Animator::AddStateEnterListener(StateCallback f) {
  // Enter and exit listeners draw ids from one counter, so RemoveListener can erase an id from
  // both maps without hitting another listener.
  _enterListeners[_nextListener] = std::move(f);
  return _nextListener++;
}
int Animator::AddStateExitListener(StateCallback f) {
  _exitListeners[_nextListener] = std::move(f);
  return _nextListener++;
}
void Animator::RemoveListener(int id) {
  _enterListeners.erase(id);
  _exitListeners.erase(id);
}

void Animator::Notify(bool enter, int state) {
  if (!_controller || state < 0) return;
  // Iterates over a copy because a callback may add or remove listeners. One removed during this
  // round can still be called.
  auto copy = enter ? _enterListeners : _exitListeners;
  auto controller = _controller;  // a listener may replace the controller
  for (auto& [id, f] : copy) {
    CallHook(this, "state callback", [&] { f(*this, controller->states[state]); });
  }
}

void Animator::Enter(int state, float time, float fade) {
  if (!_controller || state < 0 || state >= static_cast<int>(_controller->states.size())) return;
  int old = _current;
  if (_enterPending) {
    _enterPending = false;  // the default state was never announced; the new one replaces it
    old = -1;
  }
  if (old >= 0) Notify(false, old);
  // A fade needs an announced old state that differs from the new one; otherwise the change is an
  // immediate cut.
  if (fade > 0 && old >= 0 && old != state) {
    _prev = old;
    _prevMirror = _mirror;
    _prevTime = _time;
    _fade = 0;
    _fadeDuration = fade;
  } else {
    _prev = -1;
  }
  _current = state;
  const int mirrorParam = _controller->states[state].mirrorParameter;
  // Mirroring is decided on entry and held for the whole state, so changing the parameter later
  // has no effect until the state is entered again.
  _mirror = mirrorParam >= 0 && _values[mirrorParam] != 0 && _controller->states[state].mirroredClip;
  _time = time;
  _fresh = true;
  Notify(true, state);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!_controller) return;
  int s = _controller->FindState(state);
  if (s < 0) {
    Log::Error("Animator on '" + gameObject().name() + "': no state named " + std::string(state));
    return;
  }
  auto& clip = _controller->states[s].clip;
  // Normalised time scales by the clip length: 0.5 in a 2 second clip starts at 1 second. Fade 0
  // makes it a cut.
  Enter(s, clip ? normalizedTime * clip->length : 0, 0);
}

void Animator::CrossFade(std::string_view state, float duration) {
  if (!_controller) return;
  int s = _controller->FindState(state);
  if (s < 0) {
    Log::Error("Animator on '" + gameObject().name() + "': no state named " + std::string(state));
    return;
  }
  Enter(s, 0, duration);
}

float Animator::StateSpeed(int state) const {
  const auto& st = _controller->states[state];
  float s = st.speed;
  // Speed parameters multiply: speed 2 with parameters 0.5 and 3 gives 3, and one parameter at 0
  // stops the state's time.
  for (int p : st.speedParameters) s *= _values[p];
  return s;
}

// All conditions must hold, so an empty list passes and leaves the exit time to decide.
bool Animator::ConditionsMet(const AnimatorTransition& t) const {
  for (auto& c : t.conditions) {
    float v = _values[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::If:
        ok = v != 0;
        break;
      case AnimatorCondition::IfNot:
        ok = v == 0;
        break;
      case AnimatorCondition::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorCondition::Less:
        ok = v < c.threshold;
        break;
      case AnimatorCondition::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorCondition::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  // As normalizedTime keeps growing over loops, an exit time of 0.9 stays satisfied after the
  // first pass reaches it.
  if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
  return true;
}

void Animator::FireEvents(int state, float from, float to) {
  const auto& clip = _controller->states[state].clip;
  if (!clip || clip->events.empty()) return;
  // Events are copied out before any is sent, since a receiver may replace the controller and with
  // it the clip.
  std::vector<AnimationEvent> due;
  clip->ForEachEvent(from, to, [&](const AnimationEvent& e) { due.push_back(e); });
  Handle<Animator> self(this);
  for (auto& e : due) {
    // An earlier event may have destroyed or disabled this animator; the remaining ones are then
    // dropped.
    if (!self || !isActiveAndEnabled()) return;
    bool handled = false;
    // A call for which CallHook returns false counts as handled, so it doesn't also produce the
    // warning about a missing receiver.
    if (!CallHook(this, e.function, [&] { handled = gameObject().SendMessage(e.function, e.parameter); }))
      handled = true;
    if (!handled && std::find(_warned.begin(), _warned.end(), e.function) == _warned.end()) {
      _warned.push_back(e.function);
      Log::Warning("Animation event " + e.function + " on '" + gameObject().name() + "' has no receiver");
    }
  }
}

void Animator::Tick(float dt) {
  if (!_controller || _current < 0) return;
  auto controller = _controller;  // callbacks may replace it
  if (_enterPending) {
    _enterPending = false;
    Notify(true, _current);
    if (_controller != controller) return;
  }
  // Time and events of the current state.
  int state = _current;
  // ForEachEvent excludes its start time, so a fresh state starts below zero to include events at
  // time 0.
  float from = _fresh ? std::min(_time, 0.0f) - 1.0f : _time;
  if (_fresh && _time > 0) from = _time;  // entered part-way (Play with a normalised time)
  _fresh = false;
  _time += dt * StateSpeed(state);
  FireEvents(state, from, _time);
  // A receiver switched the state or the controller, so the rest of this update no longer applies;
  // the new state is posed on the next Tick.
  if (_controller != controller || _current != state) return;
  if (_prev >= 0) {
    _prevTime += dt * StateSpeed(_prev);
    // The fade advances by dt without the state speeds, so its duration doesn't depend on how fast
    // either clip plays.
    _fade += dt;
    if (_fade >= _fadeDuration) _prev = -1;
  }
  // At most one transition per update: any-state transitions first, then the current state's.
  const AnimatorTransition* chosen = nullptr;
  for (int pass = 0; pass < 2 && !chosen; ++pass)
    for (auto& t : controller->transitions) {
      // Pass 0 takes transitions whose from is -1, pass 1 those leaving the current state. Within
      // a pass, list order decides.
      if (pass == 0 ? t.from != -1 : t.from != _current) continue;
      if (t.from == -1 && t.to == _current && !t.canTransitionToSelf) continue;
      if (ConditionsMet(t)) {
        chosen = &t;
        break;
      }
    }
  if (chosen) {
    // Only triggers used by the chosen transition are consumed, before Enter runs the callbacks.
    // Others stay set for later updates.
    for (auto& c : chosen->conditions)
      if (controller->parameters[c.parameter].type == AnimatorParameterType::Trigger)
        _values[c.parameter] = 0;
    Enter(chosen->to, 0, chosen->duration);
    if (_controller != controller) return;
  }
  Pose();
}

namespace {
float ChannelValue(const Transform& t, int channel) {
  int axis = channel % 3;
  switch (channel / 3) {
    case 0:
      return t.localPosition()[axis];
    case 1:
      return t.localEulerAngles()[axis];
    default:
      return t.localScale()[axis];
  }
}
}  // namespace

// Blends the current and fading states into _pose and writes it once. Channels that a state's clip
// doesn't drive are filled with rest values, so a part moved by one state returns when another
// takes over.
void Animator::Pose() {
  if (_current < 0) return;
  Transform& root = transform();
  const std::size_t n = _controller->states.size();
  if (_stateRest.size() != n * 2) _stateRest.assign(n * 2, StateRest());
  auto sample = [&](int state, bool mirrored, float time, float weight) {
    if (weight <= 0) return;
    const AnimatorState& st = _controller->states[state];
    const auto& clip = mirrored ? st.mirroredClip : st.clip;
    const std::size_t slot = static_cast<std::size_t>(state) + (mirrored ? n : 0);
    auto& targets = _targets[slot];
    StateRest& sr = _stateRest[slot];
    if (clip) {
      clip->Sample(root, clip->WrapTime(time), weight, _pose, targets);
      // Sample only filled the buffer, so the transforms don't yet show this clip's values and
      // their rest values can be read here.
      if (!sr.captured) {
        sr.captured = true;
        for (std::size_t i = 0; i < targets.size(); ++i) {
          Transform* t = targets[i].Get();
          if (!t) {
            sr.captured = false;  // try again when the part exists
            continue;
          }
          int ch = clip->bindings[i].channel;
          // The first recorded rest value is kept; a later reading could already be an animated
          // one.
          bool known = std::any_of(_rest.begin(), _rest.end(),
                                   [&](const Rest& r) { return r.key == t && r.channel == ch; });
          if (!known) _rest.push_back({t, Handle<Transform>(t), ch, ChannelValue(*t, ch)});
        }
      }
    }
    // The uncovered list depends on every recorded channel, so it is rebuilt when the number of
    // records has changed.
    if (sr.restCount != _rest.size()) {
      sr.restCount = _rest.size();
      sr.uncovered.clear();
      for (std::size_t r = 0; r < _rest.size(); ++r) {
        bool covered = false;
        if (clip)
          for (std::size_t i = 0; i < targets.size() && !covered; ++i)
            covered = _rest[r].key == targets[i].Get() && clip->bindings[i].channel == _rest[r].channel;
        if (!covered) sr.uncovered.push_back(static_cast<int>(r));
      }
    }
    // With an arm at rest 0 and the old state holding it at 40, a fade at 0.25 adds 0 at weight
    // 0.25 and 40 at 0.75, giving 30. Without the rest entry the mean would stay at 40 until the
    // fade ended.
    for (int r : sr.uncovered)
      if (Transform* t = _rest[r].t.Get()) _pose.Add(t, _rest[r].channel, _rest[r].value, weight);
  };
  // Weight of the current state, rising from 0 to 1 over the fade; the old state gets the
  // remainder. Without a fade it is 1.
  float w = _prev >= 0 && _fadeDuration > 0 ? std::clamp(_fade / _fadeDuration, 0.0f, 1.0f) : 1.0f;
  sample(_current, _mirror, _time, w);
  if (_prev >= 0) sample(_prev, _prevMirror, _prevTime, 1 - w);
  _pose.Apply();
}

void Animator::OnEnable() {
  // Enabling again restarts from the default state, but the first enable keeps whatever was set up
  // before it.
  if (_everEnabled) ResetToDefault();
  _everEnabled = true;
}

void Animator::Update() { Tick(Time::deltaTime * speed); }

}  // namespace engine
