/*
 * Turns clip JSON into shared, immutable clips and samples them into weighted transform poses.
 * FromJson builds and checks a clip, and Load puts a cache keyed by resource path in front of it.
 * A player first maps its running time with WrapTime, then calls Sample, which evaluates each
 * curve and adds the value to a PoseBuffer. Several clips can add to the same buffer before Apply
 * writes the weighted means to the transforms and empties it. Channel numbers link these steps:
 * group times three plus axis.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Maps a property name to group * 3 + axis, so "localEulerAngles.y" gives 1 * 3 + 1 = 4. Returns
// -1 for an unknown name, which FromJson turns into an error.
int ChannelOf(const std::string& property) {
  static const char* kNames[] = {"localPosition", "localEulerAngles", "localScale"};
  auto dot = property.rfind('.');
  // The dot must be the second to last character, leaving exactly one axis letter after it.
  if (dot == std::string::npos || dot + 2 != property.size()) return -1;
  std::string base = property.substr(0, dot);
  char axis = property.back();
  int a = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
  if (a < 0) return -1;
  // "localRotation" is accepted as another name for the euler group.
  for (int i = 0; i < 3; ++i)
    if (base == kNames[i] || (i == 1 && base == "localRotation")) return i * 3 + a;
  return -1;
}

ClipWrap ParseWrap(const std::string& s) {
  if (s == "Loop") return ClipWrap::Loop;
  if (s == "PingPong") return ClipWrap::PingPong;
  if (s == "ClampForever") return ClipWrap::ClampForever;
  if (s == "Once" || s == "Default" || s == "Clamp") return ClipWrap::Once;
  throw std::invalid_argument("unknown wrapMode \"" + s + "\"");
}

// Catmull-Rom slopes for keys written without tangents.
AnimationCurve AutoTangents(const nlohmann::json& curveJson, const AnimationCurve& c) {
  std::vector<Keyframe> keys = c.keys();
  // The raw JSON is needed because a parsed Keyframe holds 0 both for a missing tangent and for
  // one written as 0.
  const nlohmann::json& raw = curveJson.is_object() ? curveJson.at("keys") : curveJson;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // For a key object, one of the two tangents is enough to count as given; the other then stays
    // 0.
    bool given = raw[i].is_array() ? raw[i].size() == 4
                                   : (raw[i].contains("inTangent") || raw[i].contains("outTangent"));
    if (given) continue;
    float slope = 0;
    // The first and last keys have a neighbour on one side only and get slope 0, so the curve
    // starts and ends flat.
    if (i > 0 && i + 1 < keys.size()) {
      float dt = keys[i + 1].time - keys[i - 1].time;
      // Keys at times 0, 1, 2 with values 0, 3, 4 give the middle key (4 - 0) / 2 = 2. Neighbours
      // at the same time get 0 instead of a division by zero.
      slope = dt > 0 ? (keys[i + 1].value - keys[i - 1].value) / dt : 0;
    }
    keys[i].inTangent = keys[i].outTangent = slope;
  }
  // A newly built curve has Clamp on both sides, so the wrap modes have to be carried over.
  AnimationCurve out(std::move(keys));
  out.preWrapMode = c.preWrapMode;
  out.postWrapMode = c.postWrapMode;
  return out;
}

// std::less<> lets Load search with a string_view without building a std::string.
struct Cache {
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
};
Cache& TheCache() {
  static Cache c;
  return c;
}

}  // namespace

// Keeps one item per transform and channel, so values from different clips for the same channel
// meet in one running sum.
void PoseBuffer::Add(Transform* t, int channel, float value, float weight) {
  for (auto& it : _items)
    if (it.t == t && it.channel == channel) {
      it.sum += value * weight;
      it.weight += weight;
      return;
    }
  _items.push_back({t, channel, value * weight, weight});
}

void PoseBuffer::Apply() {
  // Group by transform so each transform is written once per group of channels.
  std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.t < b.t; });
  // The inner loop advances i past all items of one transform; the outer loop has no step of its
  // own.
  for (std::size_t i = 0; i < _items.size();) {
    Transform* t = _items[i].t;
    // Starting from the current values keeps the axes that no item drives. Euler angles are read
    // later, only when an euler channel turns up.
    glm::vec3 pos = t->localPosition(), euler(0.0f), scale = t->localScale();
    bool havePos = false, haveEuler = false, haveScale = false;
    for (; i < _items.size() && _items[i].t == t; ++i) {
      const Item& it = _items[i];
      // A channel with no weight is left alone, which also avoids dividing by zero.
      if (it.weight <= 0) continue;
      // Values 10 at weight 0.25 and 30 at weight 0.75 sum to 25, and 25 / 1 = 25. Dividing by the
      // weight keeps the result a mean when the weights don't add up to 1.
      float v = it.sum / it.weight;
      int group = it.channel / 3, axis = it.channel % 3;
      if (group == 0)
        pos[axis] = v, havePos = true;
      else if (group == 1) {
        if (!haveEuler) euler = t->localEulerAngles();
        euler[axis] = v;
        haveEuler = true;
      } else
        scale[axis] = v, haveScale = true;
    }
    if (havePos) t->SetLocalPosition(pos);
    if (haveEuler) t->SetLocalEulerAngles(euler);
    if (haveScale) t->SetLocalScale(scale);
  }
  // Without this, the next frame would average in this frame's values.
  _items.clear();
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& j,
                                                             std::string_view fallbackName) {
  if (!j.is_object()) throw std::invalid_argument("a clip must be an object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = j.value("name", std::string(fallbackName));
  if (j.contains("wrapMode")) clip->wrap = ParseWrap(j.at("wrapMode").get<std::string>());
  // Collects the latest curve key or event time, the default length. Starting at 0 keeps that
  // default from being negative.
  float lastKey = 0;
  if (auto it = j.find("bindings"); it != j.end()) {
    if (!it->is_array()) throw std::invalid_argument("bindings must be an array");
    for (auto& b : *it) {
      Binding binding;
      binding.path = b.value("path", std::string());
      std::string property = b.value("property", std::string());
      binding.channel = ChannelOf(property);
      if (binding.channel < 0) throw std::invalid_argument("unknown property \"" + property + "\"");
      if (!b.contains("curve")) throw std::invalid_argument("binding " + property + " needs a curve");
      binding.curve = AnimationCurve::FromJson(b.at("curve"));
      if (b.value("tangents", std::string()) == "auto")
        binding.curve = AutoTangents(b.at("curve"), binding.curve);
      // The curve keeps its keys sorted, so the last one is the latest.
      if (!binding.curve.keys().empty()) lastKey = std::max(lastKey, binding.curve.keys().back().time);
      clip->bindings.push_back(std::move(binding));
    }
  }
  if (auto it = j.find("events"); it != j.end()) {
    for (auto& e : *it) {
      AnimationEvent ev;
      ev.time = e.at("time").get<float>();
      ev.function = e.at("function").get<std::string>();
      ev.parameter = e.value("parameter", std::string());
      clip->events.push_back(std::move(ev));
      lastKey = std::max(lastKey, clip->events.back().time);
    }
    // ForEachEvent fires in list order, so the list must be in time order; the stable sort keeps
    // events at equal times as authored.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // An explicit length wins even when it is shorter than the last key. With a last key at 1.2 and
  // an event at 1.5, the default is 1.5.
  clip->length = j.contains("length") ? j.at("length").get<float>() : lastKey;
  if (clip->length < 0) throw std::invalid_argument("length must not be negative");
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
  auto& cache = TheCache();
  if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
  auto text = Resources::LoadText(path);
  if (!text) throw std::runtime_error("Animation clip not found: " + std::string(path));
  std::shared_ptr<const AnimationClip> clip;
  try {
    // The part after the last slash becomes the clip's name when the JSON has none.
    std::string_view file = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    clip = FromJson(nlohmann::json::parse(*text), file);
  } catch (const std::exception& e) {
    throw std::runtime_error("Animation clip " + std::string(path) + ": " + e.what());
  }
  // Reached only after a successful parse, so a failed load is tried again on the next call.
  cache.clips.emplace(std::string(path), clip);
  return clip;
}

// Drops only the cache's references. Clips still held by players stay alive, and a later Load
// builds a new object.
void AnimationClip::ClearCache() { TheCache().clips.clear(); }

float AnimationClip::WrapTime(float time) const {
  // Guards the fmod calls below against a zero divisor.
  if (length <= 0) return 0;
  switch (wrap) {
    case ClipWrap::Loop: {
      // fmod keeps the sign of its input: with length 1, -0.25 stays -0.25 and is shifted to 0.75.
      // A time of exactly one length gives 0.
      float t = std::fmod(time, length);
      return t < 0 ? t + length : t;
    }
    case ClipWrap::PingPong: {
      // One cycle is there and back, 2 * length. With length 1, time 1.3 lies on the way back and
      // gives 2 - 1.3 = 0.7.
      float t = std::fmod(time, 2 * length);
      if (t < 0) t += 2 * length;
      return t > length ? 2 * length - t : t;
    }
    default:
      return std::clamp(time, 0.0f, length);
  }
}

void AnimationClip::Sample(Transform& root, float time, float weight, PoseBuffer& pose,
                           std::vector<Handle<Transform>>& targets) const {
  // targets runs parallel to bindings. Only a size difference is noticed here, so the caller must
  // keep a separate list for each clip.
  if (targets.size() != bindings.size()) targets.assign(bindings.size(), Handle<Transform>());
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    Transform* t = targets[i].Get();
    if (!t) {
      t = bindings[i].path.empty() ? &root : root.Find(bindings[i].path);
      // A missing part is skipped and looked up again on the next call, so it can appear later.
      if (!t) continue;
      targets[i] = Handle<Transform>(t);
    }
    pose.Add(t, bindings[i].channel, bindings[i].curve.Evaluate(time), weight);
  }
}

namespace {
// Swaps a trailing L or R, so "Body/ArmL" becomes "Body/ArmR". A last name of a single letter is
// returned unchanged, as are other endings.
std::string MirrorPath(const std::string& path) {
  const std::size_t start = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
  if (path.size() <= start + 1) return path;
  std::string out = path;
  char& side = out.back();
  if (side == 'L')
    side = 'R';
  else if (side == 'R')
    side = 'L';
  return out;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Mirrored(const AnimationClip& clip) {
  // Works on a copy because the source clip is shared.
  auto out = std::make_shared<AnimationClip>(clip);
  for (Binding& b : out->bindings) {
    b.path = MirrorPath(b.path);
    // Channel 0 is position x; 4 and 5 are euler y and z. These change sign in a reflection across
    // the YZ plane, while the other channels keep theirs.
    if (b.channel == 0 || b.channel == 4 || b.channel == 5) {
      std::vector<Keyframe> keys = b.curve.keys();
      for (Keyframe& k : keys) {
        // Slopes flip with the values so the curve's shape is reflected: value 30 with slope 10
        // becomes -30 with slope -10. Infinite tangents stay infinite, so steps survive.
        k.value = -k.value;
        k.inTangent = -k.inTangent;
        k.outTangent = -k.outTangent;
      }
      AnimationCurve flipped(std::move(keys));
      flipped.preWrapMode = b.curve.preWrapMode;
      flipped.postWrapMode = b.curve.postWrapMode;
      b.curve = std::move(flipped);
    }
  }
  return out;
}

}  // namespace engine
