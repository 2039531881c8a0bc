#pragma once
// Player input as gameplay reads it: touches (the mouse acts as finger 0), keys by name, the device
// back key, the accelerometer (or a tilt made from arrow keys / a gamepad stick where the device has
// none) and gamepad buttons. Screen positions are in pixels with the origin at the bottom-left corner.
// The platform feeds it from SDL events at the start of every frame; headless runs and tests feed it
// directly with the Feed* calls. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Touches of this frame, ended ones included for the frame they ended in.
  static int touchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();

  // Keys by lower-case name ("a", "space", "escape", "left", "f1", "return"...). Held / pressed this
  // frame / released this frame.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // True in the frame Escape or the device's back key went down.
  static bool BackPressed();

  // Mouse button 0 is the left button; position in screen pixels (bottom-left origin).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  // True once a mouse has reported a position (desktops): the interface shows hover states for it.
  static bool mousePresent();

  // Acceleration in g: flat on a table is (0, 0, -1); tilting right gives positive x. Without a
  // sensor it is made from the left/right (and up/down) arrow keys or the gamepad's left stick.
  static glm::vec3 acceleration();
  static bool hasAccelerometer();

  // Gamepad buttons by name ("a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder",
  // "dpup", ...), axes by name ("leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger")
  // in -1..1.
  static bool GetGamepadButton(std::string_view name);
  static bool GetGamepadButtonDown(std::string_view name);
  static float GetGamepadAxis(std::string_view name);

  // Feeding. NextFrame ends an input frame (the platform calls it at the end of every frame): "down"
  // and "up" flags are cleared, ended touches dropped and moved ones become stationary. Events fed
  // after it are seen by the next frame.
  static void NextFrame();
  static void FeedKey(std::string_view name, bool down);
  // A pointer (finger or mouse, id 0 for the mouse) going down, moving or going up at `position`.
  enum class PointerAction { Down, Move, Up, Cancel };
  static void FeedPointer(int fingerId, glm::vec2 position, PointerAction action);
  static void FeedMouseButton(int button, bool down, glm::vec2 position);
  static void FeedMouseMove(glm::vec2 position);
  static void FeedAcceleration(glm::vec3 acceleration);  // a real sensor reading
  static void SetAccelerometerAvailable(bool available);
  static void FeedGamepadButton(std::string_view name, bool down);
  static void FeedGamepadAxis(std::string_view name, float value);
  // Forgets everything (tests, engine teardown).
  static void Reset();
};

}  // namespace engine
