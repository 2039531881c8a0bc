/*
 * Implements the non-template helpers for rectangles, random choices, text, transforms and scene
 * objects. Most random helpers draw from the shared engine generator, which the cone helper
 * re-seeds on each call, while collection shuffles use a separate generator. The axis helpers all
 * go through one read, change and write-back of the whole position vector.
 */
#include "core/utils/Extensions.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "engine/meta/Calendar.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace core {

Rect Utils::Scale(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// Insets the rectangle on all sides, keeping its centre: x 0 and width 100 with ox 10 become x 10
// and width 80.
Rect Utils::OffsetToCenter(const Rect& r, float ox, float oy) {
  return {r.x + ox, r.y + oy, r.width - 2 * ox, r.height - 2 * oy};
}

float Utils::RangeRand(const glm::vec2& range) { return Rnd::Next(range.x, range.y); }

glm::vec3 Utils::GetRandomDirVectorInCone(float angle) {
  // Initialised once, on the first call: from the engine generator if that was seeded, which keeps
  // seeded runs repeatable, otherwise from the clock as 0 to 59.
  static uint32_t counter = [] {
    if (engine::Random::IsSeeded()) return engine::Random::Shared().NextU32();
    auto s =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<uint32_t>(s.count() % 60);
  }();
  // This also sets the state for whatever draws from the engine generator next.
  engine::Random::InitState(counter++);
  // A random point of the unit disc.
  float r = std::sqrt(engine::Random::Value());
  float a = engine::Random::Range(0.0f, 6.2831853f);
  float s = std::sin(angle);
  float x = r * std::cos(a) * s, y = r * std::sin(a) * s;
  // z completes the vector to unit length. For an angle of pi/6 with r = 1 and a = 0, x is 0.5 and
  // z about 0.866. The max keeps rounding from passing a negative number to the root.
  return {x, y, std::sqrt(std::max(0.0f, 1 - x * x - y * y))};
}

engine::RandomGenerator& CollectionExtensions::Generator() {
  // Seeded on first use and kept for the whole run, so re-seeding the engine generator does not
  // affect these shuffles.
  static engine::RandomGenerator g(engine::Random::ClockSeed());
  return g;
}

// The comparison is strict, so a p of 0 never succeeds.
bool CommonExtensions::CheckProbability(float p) { return engine::Random::Value() < p; }

int CommonExtensions::ChoiseRandom(const std::vector<float>& probs) {
  if (probs.empty()) return -1;
  float sum = 0;
  for (float w : probs) sum += w;
  // Walks the weights, using up a random share of their sum. For weights 1 and 3 and a draw of
  // 0.5, rest is 2; it is not below 1, drops to 1, and is below 3, so index 1 wins.
  float rest = engine::Random::Value() * sum;
  for (size_t i = 0; i < probs.size(); ++i) {
    if (rest < probs[i]) return static_cast<int>(i);
    rest -= probs[i];
  }
  // Rounding left nothing: the last index with a weight (never one of weight 0).
  for (size_t i = probs.size(); i-- > 0;)
    if (probs[i] > 0) return static_cast<int>(i);
  // Reached when no weight is positive, for example when all are 0.
  return static_cast<int>(probs.size()) - 1;
}

glm::vec3 CommonExtensions::GetRandomDirInCone(const engine::Transform& t, float angle) {
  return t.TransformDirection(Utils::GetRandomDirVectorInCone(angle));
}

// Compares byte by byte, so lengths must match. The casts to unsigned char are needed because
// tolower is undefined for negative values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Uses the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
int FloatExtensions::ToInt(float x) { return static_cast<int>(std::nearbyint(x)); }

std::string FloatExtensions::ToStringInvariant(float x) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buf, res.ptr);
}

namespace PositionExtensions {
namespace {
void SetWorld(engine::Transform& t, int axis, float v) {
  auto p = t.position();
  p[axis] = v;
  t.SetPosition(p);
}
void SetLocal(engine::Transform& t, int axis, float v) {
  auto p = t.localPosition();
  p[axis] = v;
  t.SetLocalPosition(p);
}
}  // namespace
void X(engine::Transform& t, float v) { SetWorld(t, 0, v); }
void Y(engine::Transform& t, float v) { SetWorld(t, 1, v); }
void Z(engine::Transform& t, float v) { SetWorld(t, 2, v); }
void ShiftX(engine::Transform& t, float d) { X(t, t.position().x + d); }
void ShiftY(engine::Transform& t, float d) { Y(t, t.position().y + d); }
void ShiftZ(engine::Transform& t, float d) { Z(t, t.position().z + d); }
void LocX(engine::Transform& t, float v) { SetLocal(t, 0, v); }
void LocY(engine::Transform& t, float v) { SetLocal(t, 1, v); }
void LocZ(engine::Transform& t, float v) { SetLocal(t, 2, v); }
float LocX(const engine::Transform& t) { return t.localPosition().x; }
float LocY(const engine::Transform& t) { return t.localPosition().y; }
float LocZ(const engine::Transform& t) { return t.localPosition().z; }
}  // namespace PositionExtensions

// Negative when dateTime lies in the future.
std::chrono::system_clock::duration TimeExtensions::TimeElapsed(
    std::chrono::system_clock::time_point dateTime) {
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(engine::Calendar::Now().Utc) -
         dateTime;
}

// Searches depth first: a match deep under the first child is found before the second child itself
// is looked at.
engine::GameObject* FindChildWithName(engine::GameObject& object, std::string_view name) {
  if (object.name() == name) return &object;
  for (engine::Transform* c : object.transform().children())
    if (auto* found = FindChildWithName(c->gameObject(), name)) return found;
  return nullptr;
}

bool RandomBool() { return engine::Random::Value() < 0.5f; }

std::string ToLongString(const glm::vec3& v) {
  char buf[128];
  // Nine significant digits are enough to restore any float exactly.
  std::snprintf(buf, sizeof buf, "%.9g:%.9g:%.9g", v.x, v.y, v.z);
  return buf;
}

engine::GameObject* CreateSimularly(std::string_view templatePath, engine::GameObject& as,
                                    bool setSourceAsParent) {
  engine::GameObject* go =
      engine::Templates::Instantiate(templatePath, setSourceAsParent ? &as.transform() : nullptr);
  if (!go) return nullptr;
  // Set in world space after creation, so the pose matches the source whether or not it is also
  // the parent.
  go->transform().SetPositionAndRotation(as.transform().position(), as.transform().rotation());
  return go;
}

}  // namespace core
