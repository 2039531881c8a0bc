#pragma once
// A curve of keyframes with tangents, evaluated with cubic Hermite segments, for authored timing
// (interface easing, slow-motion ramps, animation clips). A plain value; cheap to copy for small curves.
//
// JSON form (assets or template fields):
//   { "keys": [ {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ... ],
//     "preWrapMode": "Clamp" | "Loop" | "PingPong", "postWrapMode": ... }
// or just the array of keys; a key may also be written [time, value] or [time, value, inTangent, outTangent].
// A missing tangent is 0. An infinite tangent holds the left key's value up to the next key (a step).
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at this key
  float outTangent = 0;  // slope leaving this key
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Value at `time`. An empty curve is 0; a single key is its value everywhere. Outside the keys'
  // range the wrap modes apply (Clamp by default: the first or last value).
  float Evaluate(float time) const;

  // Keeps keys sorted by time; returns the index of the new key.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  const std::vector<Keyframe>& keys() const { return _keys; }
  int length() const { return static_cast<int>(_keys.size()); }
  // Time of the last key minus time of the first (0 when fewer than two keys).
  float Duration() const;

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Smooth start and stop (flat tangents) from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Reads either JSON form above. Throws std::invalid_argument with a readable reason on bad data.
  static AnimationCurve FromJson(const nlohmann::json& json);
  // Loads a curve asset by resource path ("Curves/SlowMotion"); throws std::runtime_error naming the
  // path when missing or malformed.
  static AnimationCurve Load(std::string_view path);
  void ToJson(nlohmann::json& out) const;

 private:
  std::vector<Keyframe> _keys;
};

// Hooks for described types with a curve member (template fields, design data): either JSON form.
void MetaToJson(nlohmann::ordered_json& out, const AnimationCurve& value);
void MetaFromJson(const nlohmann::ordered_json& in, AnimationCurve& value);

}  // namespace engine
