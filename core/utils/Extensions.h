#pragma once
// Small operations on numbers, texts, enumerations, collections and scene transforms that the
// whole game leans on.
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/timing/Rnd.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/meta/EnumNames.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace core {

// A rectangle: origin (x, y) and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

namespace Utils {
// Position and size multiplied by s.
Rect Scale(const Rect& rect, float s);
// Origin moved by (ox, oy), size shrunk by 2*ox and 2*oy.
Rect OffsetToCenter(const Rect& rect, float ox, float oy);
// Rnd.Next(range.x, range.y).
float RangeRand(const glm::vec2& range);
// A unit vector within `angle` radians of +Z. The engine generator is re-seeded before each call
// with a counter that starts at the current clock second and grows by one per call.
glm::vec3 GetRandomDirVectorInCone(float angle);

// For i from the last index down to 1, swaps element i with a random one of index 0..i-1.
template <class T>
void Shuffle(std::vector<T>& items) {
  for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) std::swap(items[i], items[Rnd::Next(0, i)]);
}
// The same, then, if the element that was last before has ended up first, swaps the first with a
// random element of index 1..n-1 (a list played again does not repeat its last item).
template <class T>
void ShuffleContinues(std::vector<T>& items) {
  if (items.size() < 2) return;
  T last = items.back();
  Shuffle(items);
  if (items.front() == last) std::swap(items[0], items[Rnd::Next(1, static_cast<int>(items.size()))]);
}
}  // namespace Utils

namespace CollectionExtensions {
engine::RandomGenerator& Generator();  // its own clock-seeded generator
// For i from the count down to 2, swaps the element at a random index in [0, i) with element i - 1.
template <class T>
void Shuffle(std::vector<T>& items) {
  for (int i = static_cast<int>(items.size()); i >= 2; --i)
    std::swap(items[Generator().Range(0, i)], items[i - 1]);
}
template <class T>
std::vector<T> GetShuffleCopy(const std::vector<T>& items) {
  std::vector<T> copy = items;
  Shuffle(copy);
  return copy;
}
}  // namespace CollectionExtensions

namespace CommonExtensions {
template <class T>
T& Last(std::vector<T>& items) {
  return items.back();
}
// A uniform number in [0, 1] is below p.
bool CheckProbability(float p);
// An index chosen with probability proportional to its weight; the last index when rounding leaves
// nothing. -1 for an empty list.
int ChoiseRandom(const std::vector<float>& probs);
// GetRandomDirVectorInCone(angle) turned into the transform's space.
glm::vec3 GetRandomDirInCone(const engine::Transform& transform, float angle);
}  // namespace CommonExtensions

namespace DictionaryExtensions {
template <class K, class V>
V& GetValueOrCreate(std::map<K, V>& map, const K& key, V def) {
  auto it = map.find(key);
  if (it == map.end()) it = map.emplace(key, std::move(def)).first;
  return it->second;
}
}  // namespace DictionaryExtensions

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Enumerations by name. T needs a name table (DL_ENUM_NAMES beside its declaration).
template <class T>
struct Enum {
  // The value named by `text`; when that fails, logs "nor parse: " + text + ". Returned default" and
  // gives the value 0.
  static T Parse(std::string_view text, bool ignoreCase = false) {
    for (auto& [value, name] : engine::meta::EnumTableOf<T>().entries)
      if (ignoreCase ? EqualsIgnoreCase(name, text) : name == text) return static_cast<T>(value);
    engine::Log::Error("nor parse: " + std::string(text) + ". Returned default");
    return static_cast<T>(0);
  }
  // A uniformly chosen value; a seed of 0 means a clock-seeded generator.
  static T Random(uint32_t seed = 0) {
    auto& e = engine::meta::EnumTableOf<T>().entries;
    engine::RandomGenerator g(seed == 0 ? engine::Random::ClockSeed() : seed);
    return static_cast<T>(e[static_cast<size_t>(g.Range(0, static_cast<int>(e.size())))].first);
  }
};

namespace EnumExtension {
// The next member in declaration order, the first after the last.
template <class T>
T Next(T value) {
  auto& e = engine::meta::EnumTableOf<T>().entries;
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i].first == static_cast<int64_t>(value)) return static_cast<T>(e[(i + 1) % e.size()].first);
  return e.empty() ? value : static_cast<T>(e.front().first);
}
// The previous member, the last before the first.
template <class T>
T Prev(T value) {
  auto& e = engine::meta::EnumTableOf<T>().entries;
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i].first == static_cast<int64_t>(value))
      return static_cast<T>(e[(i + e.size() - 1) % e.size()].first);
  return e.empty() ? value : static_cast<T>(e.back().first);
}
}  // namespace EnumExtension

namespace StringExtensions {
// The value named by `text`, case ignored (Enum<T>::Parse's fallback and message otherwise).
template <class T>
T ToEnum(std::string_view text) {
  return Enum<T>::Parse(text, true);
}
// Neither empty nor missing.
inline bool HasInfo(const std::optional<std::string>& text) { return text && !text->empty(); }
inline bool HasInfo(std::string_view text) { return !text.empty(); }
}  // namespace StringExtensions

namespace FloatExtensions {
// Rounded to the nearest integer, halves to even.
int ToInt(float x);
// Shortest text that reads back to the same float, culture-invariant ("2.5", "0.1").
std::string ToStringInvariant(float x);
inline bool IsEqualTolerance(float a, float b) { return std::fabs(a - b) < 0.0001f; }
inline float DivSafe0(float a, float b) { return b == 0 ? 0.0f : a / b; }
inline float Abs(float x) { return std::fabs(x); }
}  // namespace FloatExtensions

namespace IntExtensions {
inline std::string ToStringInvariant(int n) { return std::to_string(n); }
inline int Abs(int n) { return n < 0 ? -n : n; }
inline float ToFloat(int n) { return static_cast<float>(n); }
// v + 1, or min when that exceeds max.
inline int CyclicNext(int v, int min, int max) { return v + 1 > max ? min : v + 1; }
// v - 1, or max when that is below min.
inline int CyclicPrev(int v, int min, int max) { return v - 1 < min ? max : v - 1; }
}  // namespace IntExtensions

namespace PositionExtensions {
void X(engine::Transform& t, float value);
void Y(engine::Transform& t, float value);
void Z(engine::Transform& t, float value);
void ShiftX(engine::Transform& t, float delta);
void ShiftY(engine::Transform& t, float delta);
void ShiftZ(engine::Transform& t, float delta);
void LocX(engine::Transform& t, float value);
void LocY(engine::Transform& t, float value);
void LocZ(engine::Transform& t, float value);
float LocX(const engine::Transform& t);
float LocY(const engine::Transform& t);
float LocZ(const engine::Transform& t);
}  // namespace PositionExtensions

namespace TimeExtensions {
// Now (the engine calendar) minus `dateTime`.
std::chrono::system_clock::duration TimeElapsed(std::chrono::system_clock::time_point dateTime);
}  // namespace TimeExtensions

// The object itself or the first descendant (inactive ones included) with that name, else null.
engine::GameObject* FindChildWithName(engine::GameObject& object, std::string_view name);
// True with probability one half (engine generator).
bool RandomBool();
// x, ":", y, ":", z in full precision.
std::string ToLongString(const glm::vec3& v);
// |a.x - b.x| <= radius and |a.z - b.z| <= radius (y is ignored).
inline bool FastNear(const glm::vec3& a, const glm::vec3& b, float radius) {
  return std::fabs(a.x - b.x) <= radius && std::fabs(a.z - b.z) <= radius;
}
// A new object from the template `templatePath` at the position and rotation of `as`, as its child
// when `setSourceAsParent`. Null when the template is missing (logged).
engine::GameObject* CreateSimularly(std::string_view templatePath, engine::GameObject& as,
                                    bool setSourceAsParent);

namespace ActionExtensions {
// Calls the action with its arguments when it is present.
template <class... A>
void SafeCall(const std::function<void(A...)>& action, A... args) {
  if (action) action(std::forward<A>(args)...);
}
inline void SafeCall(const std::function<void()>& action) {
  if (action) action();
}
}  // namespace ActionExtensions

}  // namespace core
