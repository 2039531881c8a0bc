/*
 * Evaluates keyframe curves with cubic Hermite segments and converts them from and to JSON. The
 * constructor and AddKey keep the keys sorted by time, which the binary search in Evaluate depends
 * on. Evaluate first brings an outside time into the key range by the pre or post wrap mode, then
 * blends the two surrounding keys. Both JSON forms go through FromJson, which Load and
 * MetaFromJson reuse, so they share the same checks.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/base/Resources.h"

namespace engine {
namespace {

// Maps t into [start, end]. With keys from 1 to 3 and t = 3.5, Loop takes fmod(2.5, 2) = 0.5 and
// gives 1.5; PingPong takes fmod(2.5, 4) = 2.5, folds it to 1.5 and gives 2.5.
float WrapTime(float t, float start, float end, WrapMode mode) {
  float len = end - start;
  // A range without length would make the fmod divisor zero, so it is clamped whatever the mode.
  if (len <= 0 || mode == WrapMode::Clamp) return std::clamp(t, start, end);
  float x = std::fmod(t - start, mode == WrapMode::Loop ? len : 2 * len);
  // Times before the first key leave a negative remainder, which one period shifts into range.
  if (x < 0) x += mode == WrapMode::Loop ? len : 2 * len;
  if (mode == WrapMode::PingPong && x > len) x = 2 * len - x;
  return start + x;
}

// A missing field means Clamp. Four names fold into Clamp, so WrapName writes any of them back as
// "Clamp".
WrapMode ParseWrap(const nlohmann::json& j, const char* field) {
  if (!j.contains(field)) return WrapMode::Clamp;
  const auto& v = j.at(field);
  if (!v.is_string()) throw std::invalid_argument(std::string(field) + " must be text");
  auto s = v.get<std::string>();
  if (s == "Clamp" || s == "ClampForever" || s == "Once" || s == "Default") return WrapMode::Clamp;
  if (s == "Loop") return WrapMode::Loop;
  if (s == "PingPong") return WrapMode::PingPong;
  throw std::invalid_argument(std::string(field) + ": unknown wrap mode \"" + s + "\"");
}

const char* WrapName(WrapMode m) {
  switch (m) {
    case WrapMode::Loop:
      return "Loop";
    case WrapMode::PingPong:
      return "PingPong";
    default:
      return "Clamp";
  }
}

// Checks the type first so a bad value is reported as std::invalid_argument naming the key's
// field.
float Number(const nlohmann::json& v, const char* what) {
  if (!v.is_number()) throw std::invalid_argument(std::string("key ") + what + " must be a number");
  return v.get<float>();
}

// Reads one key in either array or object form. Tangents that are not given keep the Keyframe
// default of 0.
Keyframe ParseKey(const nlohmann::json& k) {
  Keyframe key;
  if (k.is_array()) {
    if (k.size() != 2 && k.size() != 4) throw std::invalid_argument("a key array needs 2 or 4 numbers");
    key.time = Number(k[0], "time");
    key.value = Number(k[1], "value");
    if (k.size() == 4) {
      key.inTangent = Number(k[2], "inTangent");
      key.outTangent = Number(k[3], "outTangent");
    }
    return key;
  }
  if (!k.is_object()) throw std::invalid_argument("a key must be an object or an array");
  if (!k.contains("time") || !k.contains("value")) throw std::invalid_argument("a key needs time and value");
  key.time = Number(k.at("time"), "time");
  key.value = Number(k.at("value"), "value");
  if (k.contains("inTangent")) key.inTangent = Number(k.at("inTangent"), "inTangent");
  if (k.contains("outTangent")) key.outTangent = Number(k.at("outTangent"), "outTangent");
  return key;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // The stable sort keeps keys at equal times in their given order, which decides the value on
  // each side of a jump.
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // upper_bound places the new key after those at the same time: adding time 1 to keys at 0, 1, 1,
  // 2 returns index 3.
  auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // insert may reallocate the storage, so the index must be computed from the iterator it returns.
  it = _keys.insert(it, key);
  return static_cast<int>(it - _keys.begin());
}

float AnimationCurve::Duration() const {
  return _keys.size() < 2 ? 0.0f : _keys.back().time - _keys.front().time;
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  if (_keys.size() == 1) return _keys.front().value;
  float start = _keys.front().time, end = _keys.back().time;
  // A time exactly on the last key is not wrapped, so it yields the last value even when looping.
  if (time < start)
    time = WrapTime(time, start, end, preWrapMode);
  else if (time > end)
    time = WrapTime(time, start, end, postWrapMode);
  // Catches clamped times and wrapped times that land on an end. Past these two checks, time lies
  // strictly between the end keys, so the search below finds a key that has one before it.
  if (time <= start) return _keys.front().value;
  if (time >= end) return _keys.back().value;
  // First key with key.time > time; the segment is [i-1, i].
  auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // Must come before the blend, where an infinite tangent would give an infinite or NaN result.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  // s runs from 0 to 1 across the segment. Tangents are slopes per unit of time, so they are
  // scaled by dt in the blend.
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Hermite weights. For keys (0, 0) and (2, 4) with flat tangents, time 1 gives s = 0.5, h00 =
  // h01 = 0.5 and the value 2.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With both inner tangents equal to the line's slope, the cubic reduces to a straight line.
  // Equal times would divide by zero and use slope 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json) {
  // Points at the whole document for the bare array form, which keeps Clamp on both sides.
  const nlohmann::json* keys = &json;
  AnimationCurve curve;
  if (json.is_object()) {
    if (!json.contains("keys")) throw std::invalid_argument("a curve needs \"keys\"");
    keys = &json.at("keys");
    curve.preWrapMode = ParseWrap(json, "preWrapMode");
    curve.postWrapMode = ParseWrap(json, "postWrapMode");
  }
  if (!keys->is_array()) throw std::invalid_argument("curve keys must be an array");
  std::vector<Keyframe> parsed;
  parsed.reserve(keys->size());
  for (const auto& k : *keys) parsed.push_back(ParseKey(k));
  // The assignment below replaces the whole curve, wrap modes included, so they are saved and put
  // back.
  WrapMode pre = curve.preWrapMode, post = curve.postWrapMode;
  curve = AnimationCurve(std::move(parsed));
  curve.preWrapMode = pre;
  curve.postWrapMode = post;
  return curve;
}

// Reads and parses the asset on every call; nothing is cached here.
AnimationCurve AnimationCurve::Load(std::string_view path) {
  auto text = Resources::LoadText(path);
  if (!text) throw std::runtime_error("Animation curve not found: " + std::string(path));
  try {
    return FromJson(nlohmann::json::parse(*text));
  } catch (const std::exception& e) {
    throw std::runtime_error("Animation curve " + std::string(path) + ": " + e.what());
  }
}

// Always writes the object form with both tangents, even for a curve that was read from a bare
// array.
void AnimationCurve::ToJson(nlohmann::json& out) const {
  out = nlohmann::json::object();
  auto& keys = out["keys"] = nlohmann::json::array();
  for (const auto& k : _keys)
    keys.push_back(
        {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
  out["preWrapMode"] = WrapName(preWrapMode);
  out["postWrapMode"] = WrapName(postWrapMode);
}

void MetaToJson(nlohmann::ordered_json& out, const AnimationCurve& value) {
  nlohmann::json plain;
  value.ToJson(plain);
  // The ordered and plain JSON types differ, so the value is converted through text.
  out = nlohmann::ordered_json::parse(plain.dump());
}

void MetaFromJson(const nlohmann::ordered_json& in, AnimationCurve& value) {
  // FromJson throws before the assignment, so bad input leaves value unchanged.
  value = AnimationCurve::FromJson(nlohmann::json::parse(in.dump()));
}

}  // namespace engine
