/*
 * Plays named clips on one object by keeping a playback state per clip and advancing the enabled
 * ones each frame. Play, CrossFade and the queue only change states; Tick does the work, moving
 * times and weights, blending poses, sending clip events, and then ending finished clips and
 * starting the next queued one. Events come after the pose, and because their receivers may change
 * or destroy the player, Tick collects them first and checks that the component still exists.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/meta/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HookCall.h"

namespace engine {

AnimationState* Animation::Find(std::string_view name) {
  for (auto& s : _states)
    if (s->name == name) return s.get();
  return nullptr;
}

const AnimationState* Animation::Find(std::string_view name) const {
  for (auto& s : _states)
    if (s->name == name) return s.get();
  return nullptr;
}

// Reusing a name swaps the clip inside the existing state, so its time, weight and enabled flag
// carry over. A null clip is ignored.
void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->name;
  AnimationState* s = Find(name);
  if (!s) {
    _states.push_back(std::make_unique<AnimationState>());
    s = _states.back().get();
    s->name = name;
  }
  s->clip = std::move(clip);
  s->wrap = s->clip->wrap;
  // This list is passed to the clip's Sample, so entries gathered for the previous clip must not
  // reach the new one.
  s->targets.clear();
  if (defaultClip.empty()) defaultClip = name;
}

void Animation::AddClip(std::string_view path, std::string name) {
  try {
    AddClip(AnimationClip::Load(path), std::move(name));
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

// Unlike the path overload of AddClip, which logs and carries on, a clip that fails to load here
// stops the read with an error naming the field.
void Animation::OnFieldsRead() {
  for (const auto& path : _clipPaths) {
    try {
      AddClip(AnimationClip::Load(path));
    } catch (const std::exception& e) {
      throw meta::JsonError("clips", e.what());
    }
  }
}

// Destroys the state, so a pointer obtained earlier from GetState for this name must not be used
// afterwards.
void Animation::RemoveClip(std::string_view name) {
  _states.erase(std::remove_if(_states.begin(), _states.end(), [&](auto& s) { return s->name == name; }),
                _states.end());
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = Find(name);
  // Checked before anything is stopped, so an unknown name leaves the current playback and queue
  // as they were.
  if (!target) {
    Log::Error("Animation on '" + gameObject().name() + "': no clip named " + std::string(name));
    return false;
  }
  for (auto& s : _states) {
    if (s.get() == target) continue;
    s->enabled = false;
    s->weight = s->targetWeight = 0;
  }
  _queue.clear();
  target->enabled = true;
  target->time = 0;
  target->fresh = true;
  target->weight = target->targetWeight = 1;
  target->fadeRate = 0;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* target = Find(name);
  if (!target) {
    Log::Error("Animation on '" + gameObject().name() + "': no clip named " + std::string(name));
    return;
  }
  if (fadeLength <= 0) {
    Play(name);
    return;
  }
  // A fade of 0.5 s gives a rate of 2 per second, so a 0.1 s tick moves each weight by 0.2 and the
  // fade takes five ticks.
  float rate = 1.0f / fadeLength;
  for (auto& s : _states) {
    if (s.get() == target) continue;
    if (s->enabled) {
      s->targetWeight = 0;
      s->fadeRate = rate;
    }
  }
  // A clip that is already playing keeps its time and climbs from its present weight, which avoids
  // a jump.
  if (!target->enabled) {
    target->enabled = true;
    target->time = 0;
    target->fresh = true;
    target->weight = 0;
  }
  target->targetWeight = 1;
  target->fadeRate = rate;
  _queue.clear();
}

void Animation::PlayQueued(std::string_view name, QueueMode mode) {
  if (!Find(name)) {
    Log::Error("Animation on '" + gameObject().name() + "': no clip named " + std::string(name));
    return;
  }
  if (mode == QueueMode::PlayNow || !isPlaying()) {
    Play(name);
    return;
  }
  _queue.emplace_back(name);
}

// Resets playback only; no pose is written, so the object stays as last posed.
void Animation::Stop() {
  for (auto& s : _states) {
    s->enabled = false;
    s->weight = s->targetWeight = 0;
    s->time = 0;
  }
  _queue.clear();
}

// Leaves the queue alone, so if nothing else is playing the next Tick starts the first queued
// clip.
void Animation::Stop(std::string_view name) {
  if (auto* s = Find(name)) {
    s->enabled = false;
    s->weight = s->targetWeight = 0;
    s->time = 0;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = Find(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(_states.begin(), _states.end(), [](auto& s) { return s->enabled; });
}

AnimationState* Animation::GetState(std::string_view name) { return Find(name); }

float Animation::GetClipLength(std::string_view name) const {
  const AnimationState* s = Find(name);
  if (!s) {
    Log::Error("Animation: no clip named " + std::string(name));
    return 0;
  }
  return s->length();
}

void Animation::Tick(float dt) {
  // Lets the event loop notice that a receiver destroyed this component.
  Handle<Animation> self(this);
  bool anyFinished = false;
  // Holds copies of the events, so receivers can add or remove clips without disturbing the loop
  // that sends them.
  std::vector<std::pair<AnimationState*, std::vector<AnimationEvent>>> due;
  for (auto& sp : _states) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    // Starting from -1 instead of 0 puts events at time 0 inside the first span.
    float from = s.fresh ? -1.0f : s.time;
    s.fresh = false;
    s.time += dt * s.speed * speed;
    if (s.clip) {
      std::vector<AnimationEvent> events;
      s.clip->ForEachEvent(from, s.time, [&](const AnimationEvent& e) { events.push_back(e); });
      if (!events.empty()) due.emplace_back(&s, std::move(events));
    }
    if (s.fadeRate > 0 && s.weight != s.targetWeight) {
      // Uses dt without the speed factors, so fades still advance when speed is 0.
      float step = s.fadeRate * dt;
      s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                           : std::max(s.targetWeight, s.weight - step);
    }
    // Ends a completed fade-out; a clip fading in from 0 has a target of 1 and stays enabled.
    if (s.weight <= 0 && s.targetWeight <= 0) s.enabled = false;
  }
  // Pose before events, so an event sees the pose of its moment.
  for (auto& sp : _states) {
    AnimationState& s = *sp;
    if (!s.enabled || !s.clip || s.weight <= 0) continue;
    s.clip->Sample(transform(), s.clip->WrapTime(s.time), s.weight, _pose, s.targets);
  }
  _pose.Apply();
  for (auto& [state, events] : due)
    for (auto& e : events) {
      // Must come before each send, since everything below uses members.
      if (!self) return;
      bool handled = true;
      CallHook(this, e.function, [&] { handled = gameObject().SendMessage(e.function, e.parameter); });
      if (!handled)
        Log::Warning("Animation event " + e.function + " on '" + gameObject().name() + "' has no receiver");
    }
  // Clips that play once stop at their end; then the queue moves on.
  for (auto& sp : _states) {
    AnimationState& s = *sp;
    // Other wrap modes never end here, so a looping clip holds back the queue until it is stopped
    // or faded out.
    if (s.enabled && s.wrap == ClipWrap::Once && s.time >= s.length()) {
      s.enabled = false;
      s.weight = s.targetWeight = 0;
      anyFinished = true;
    }
  }
  // Playback is tested again here because an event receiver may have started a clip.
  if ((anyFinished || !isPlaying()) && !_queue.empty() && !isPlaying()) {
    std::string next = _queue.front();
    _queue.erase(_queue.begin());
    // Play clears the queue, so the remaining names are saved and put back. The new clip is first
    // posed on the next Tick.
    auto rest = _queue;
    Play(next);
    _queue = rest;
  }
}

void Animation::Start() {
  // Does not interrupt a clip that was started before this call.
  if (playAutomatically && !defaultClip.empty() && !isPlaying()) Play();
}

void Animation::Update() { Tick(Time::deltaTime); }

}  // namespace engine
