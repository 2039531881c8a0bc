/*
 * Turns a stream of input events into a state that gameplay can query frame by frame. The Feed
 * functions write to one shared State, the query functions read it, and NextFrame clears what
 * lasts a single frame. NextFrame therefore has to run before a frame's events are fed; run
 * between feeding and reading, it would wipe the presses. Held keys, buttons and axes stay until
 * an event or Reset changes them. The left mouse button also acts as finger 0, so touch code works
 * with a mouse.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace engine {
namespace {

struct State {
  std::vector<Touch> touches;
  // A key pressed and released within one frame is in both down and up but not in held.
  // std::less<> allows lookup by string_view without building a string.
  std::set<std::string, std::less<>> held, down, up;
  bool mouse[3] = {false, false, false};
  bool mouseDown[3] = {false, false, false};
  bool mouseUp[3] = {false, false, false};
  glm::vec2 mousePos{0.0f};
  bool mousePresent = false;
  bool hasSensor = false;
  glm::vec3 sensor{0.0f, 0.0f, -1.0f};
  std::set<std::string, std::less<>> padHeld, padDown;
  std::map<std::string, float, std::less<>> axes;
};
State& S() {
  static State s;
  return s;
}
// Finished touches stay listed until NextFrame but are skipped here, so a finger that lifts and
// lands again in one frame gets a second entry. The pointer is valid only until the touches vector
// changes.
Touch* FindTouch(int id) {
  for (auto& t : S().touches)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
const Touch& Input::GetTouch(int index) {
  // Stands in for any index out of range, so callers always get a valid reference.
  static const Touch none{};
  auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : none;
}
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKey(std::string_view name) { return S().held.count(name) > 0; }
bool Input::GetKeyDown(std::string_view name) { return S().down.count(name) > 0; }
bool Input::GetKeyUp(std::string_view name) { return S().up.count(name) > 0; }
bool Input::BackPressed() { return GetKeyDown("escape") || GetKeyDown("back") || GetKeyDown("ac back"); }

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouse[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
glm::vec2 Input::mousePosition() { return S().mousePos; }
bool Input::mousePresent() { return S().mousePresent; }

glm::vec3 Input::acceleration() {
  auto& s = S();
  if (s.hasSensor) return s.sensor;
  // Desktop stand-in: arrow keys or the left stick tilt the "device" up to about 35 degrees.
  float x = 0, y = 0;
  if (GetKey("left")) x -= 1;
  if (GetKey("right")) x += 1;
  if (GetKey("up")) y += 1;
  if (GetKey("down")) y -= 1;
  // The sign of lefty is turned so that a negative value tilts the same way as the "up" key.
  float sx = GetGamepadAxis("leftx"), sy = -GetGamepadAxis("lefty");
  // Deflections up to 0.15 are ignored, so a stick resting slightly off centre causes no tilt.
  if (std::fabs(sx) > 0.15f) x += sx;
  if (std::fabs(sy) > 0.15f) y += sy;
  // Key and stick can add up to 2, so the sum is limited before scaling.
  x = std::clamp(x, -1.0f, 1.0f) * 0.6f;
  y = std::clamp(y, -1.0f, 1.0f) * 0.6f;
  // Completes a vector of length 1, like gravity at rest: x = 0.6 and y = 0 give z = -0.8, and no
  // tilt gives z = -1.
  float z = -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
  return {x, y, z};
}
bool Input::hasAccelerometer() { return S().hasSensor; }

bool Input::GetGamepadButton(std::string_view name) { return S().padHeld.count(name) > 0; }
bool Input::GetGamepadButtonDown(std::string_view name) { return S().padDown.count(name) > 0; }
float Input::GetGamepadAxis(std::string_view name) {
  auto it = S().axes.find(name);
  return it == S().axes.end() ? 0.0f : it->second;
}

void Input::NextFrame() {
  auto& s = S();
  s.down.clear();
  s.up.clear();
  s.padDown.clear();
  for (int i = 0; i < 3; ++i) s.mouseDown[i] = s.mouseUp[i] = false;
  // Finished touches are removed here and not when the finger lifts, so that gameplay can see
  // their last phase.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : s.touches) {
    // Also ends the Began phase; a touch stays Stationary until another move event arrives.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
}

void Input::FeedKey(std::string_view name, bool down) {
  auto& s = S();
  std::string key(name);
  if (down) {
    // A repeated down for a held key inserts nothing, so key repeat does not count as a new press.
    if (s.held.insert(key).second) s.down.insert(key);
  } else if (s.held.erase(key)) {
    // Reached only if the key was held; a stray release is ignored.
    s.up.insert(key);
  }
}

void Input::FeedPointer(int id, glm::vec2 pos, PointerAction action) {
  auto& s = S();
  Touch* t = FindTouch(id);
  switch (action) {
    case PointerAction::Down:
      if (t) {  // a repeated down without an up: treat it as a move
        t->deltaPosition += pos - t->position;
        t->position = pos;
        return;
      }
      s.touches.push_back(Touch{id, pos, glm::vec2(0.0f), TouchPhase::Began});
      return;
    case PointerAction::Move:
      if (!t) return;
      // Adds up all moves of a frame: going from 10 to 14 and then 19 gives 9, not 5.
      t->deltaPosition += pos - t->position;
      t->position = pos;
      // A touch that starts and moves in the same frame keeps Began, otherwise gameplay would miss
      // its start.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return;
    case PointerAction::Up:
    case PointerAction::Cancel:
      if (!t) return;
      t->deltaPosition += pos - t->position;
      t->position = pos;
      t->phase = action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      return;
  }
}

void Input::FeedMouseButton(int button, bool down, glm::vec2 pos) {
  auto& s = S();
  s.mousePos = pos;
  s.mousePresent = true;
  // Other buttons still update the position above, but have no slot in the three-element arrays.
  if (button < 0 || button >= 3) return;
  // Compared with the old state, so this must come before mouse[button] is overwritten.
  if (down && !s.mouse[button]) s.mouseDown[button] = true;
  if (!down && s.mouse[button]) s.mouseUp[button] = true;
  s.mouse[button] = down;
  // A real finger fed with id 0 would share this touch entry.
  if (button == 0) FeedPointer(0, pos, down ? PointerAction::Down : PointerAction::Up);
}

void Input::FeedMouseMove(glm::vec2 pos) {
  S().mousePos = pos;
  S().mousePresent = true;
  // Moving without the left button held changes the position but makes no touch.
  if (S().mouse[0]) FeedPointer(0, pos, PointerAction::Move);
}

void Input::FeedAcceleration(glm::vec3 a) {
  S().sensor = a;
  // The first sample switches acceleration() from the key and stick tilt to the sensor.
  S().hasSensor = true;
}
void Input::SetAccelerometerAvailable(bool available) { S().hasSensor = available; }

void Input::FeedGamepadButton(std::string_view name, bool down) {
  auto& s = S();
  std::string key(name);
  if (down) {
    if (s.padHeld.insert(key).second) s.padDown.insert(key);
  } else {
    // Releases leave no one-frame mark; only presses are recorded for the gamepad.
    s.padHeld.erase(key);
  }
}
void Input::FeedGamepadAxis(std::string_view name, float value) {
  // The value stays until the next event for this axis, since NextFrame does not touch it.
  S().axes[std::string(name)] = std::clamp(value, -1.0f, 1.0f);
}

// Also forgets held keys and the sensor; a key still pressed counts as a new press when its next
// down event is fed.
void Input::Reset() { S() = State{}; }

}  // namespace engine
