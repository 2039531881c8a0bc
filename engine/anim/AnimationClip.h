#pragma once
// An authored animation: curves that drive transform channels of an object and its children by path,
// plus events at clip times that call named operations on the animated object's components
// (GameObject::SendMessage). Clips are data (assets/Resources/Animations/<name>.json), shared and
// immutable once loaded; players keep them through shared pointers.
//
// JSON:
//   { "name": "Walk", "length": 1.0 (default: last key), "wrapMode": "Loop" | "Once" | "PingPong" |
//   "ClampForever",
//     "bindings": [ {"path": "Body/ArmL", "property": "localEulerAngles.x",
//                    "curve": <AnimationCurve JSON>, "tangents": "auto" (optional: smooth slopes for keys
//                    without them)} ],
//     "events": [ {"time": 0.4, "function": "AttackPlayer", "parameter": ""} ] }
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z (degrees), localScale.x|y|z. Path "" is the
// animated object itself.
#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Transform;

enum class ClipWrap { Once, Loop, PingPong, ClampForever };

struct AnimationEvent {
  float time = 0;
  std::string function;
  std::string parameter;
};

// Accumulates weighted channel values of one or more clips for one frame, then writes them.
class PoseBuffer {
 public:
  void Add(Transform* t, int channel, float value, float weight);
  void Apply();  // writes weighted means; channels nobody wrote stay as they are
  void Clear() { _items.clear(); }

 private:
  struct Item {
    Transform* t;
    int channel;
    float sum;
    float weight;
  };
  std::vector<Item> _items;
};

class AnimationClip {
 public:
  struct Binding {
    std::string path;
    int channel = 0;  // 0..2 position, 3..5 euler, 6..8 scale
    AnimationCurve curve;
  };

  std::string name;
  float length = 0;
  ClipWrap wrap = ClipWrap::Once;
  std::vector<Binding> bindings;
  std::vector<AnimationEvent> events;  // sorted by time

  // Throws std::invalid_argument on bad data.
  static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& json,
                                                       std::string_view fallbackName = {});
  // Loaded once by resource path ("Animations/Zombie/Walk") and cached; throws std::runtime_error
  // naming the path when missing or malformed.
  static std::shared_ptr<const AnimationClip> Load(std::string_view path);
  static void ClearCache();
  // The clip for the other side: parts named ...L and ...R (the last name of a path) swap their
  // curves, and sideways positions (localPosition.x) and turns about Y and Z change sign. Events stay.
  static std::shared_ptr<const AnimationClip> Mirrored(const AnimationClip& clip);

  // Local time for a running time under the wrap mode.
  float WrapTime(float time) const;
  // True when a Once clip has played to its end.
  bool IsFinished(float time) const { return (wrap == ClipWrap::Once) && time >= length; }

  // Adds the clip's values at `time` (already wrapped) to `pose`; `targets` caches the bound
  // transforms (resolved from `root` on first use or when gone).
  void Sample(Transform& root, float time, float weight, PoseBuffer& pose,
              std::vector<Handle<Transform>>& targets) const;

  // Calls `fire` for every event in the running-time interval (from, to]; `from` < 0 includes time 0.
  // Handles loops and ping-pong by walking through each pass.
  template <class F>
  void ForEachEvent(float from, float to, F&& fire) const;
};

template <class F>
void AnimationClip::ForEachEvent(float from, float to, F&& fire) const {
  if (events.empty() || to <= from) return;
  if (length <= 0) {
    if (from < 0)
      for (auto& e : events) fire(e);
    return;
  }
  bool repeats = wrap == ClipWrap::Loop || wrap == ClipWrap::PingPong;
  if (!repeats) {
    float end = std::min(to, length);
    for (auto& e : events)
      if ((e.time > from || (from < 0 && e.time >= 0)) && e.time <= end) fire(e);
    return;
  }
  // Pass k covers running time [k*length, (k+1)*length); events are met at k*length + e.time
  // (loop) or at mirrored times on odd ping-pong passes.
  long first = static_cast<long>(std::floor(std::max(from, 0.0f) / length));
  long last = static_cast<long>(std::floor(to / length));
  if (last - first > 4) first = last - 4;  // a huge jump: fire at most a few passes
  for (long k = first; k <= last; ++k) {
    float base = k * length;
    bool mirrored = wrap == ClipWrap::PingPong && (k % 2 == 1);
    for (std::size_t i = 0; i < events.size(); ++i) {
      const auto& e = mirrored ? events[events.size() - 1 - i] : events[i];
      float at = base + (mirrored ? length - e.time : e.time);
      if ((at > from || (from < 0 && at >= 0)) && at <= to) fire(e);
    }
  }
}

}  // namespace engine
