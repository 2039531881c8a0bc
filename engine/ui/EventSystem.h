#pragma once
// Turns the frame's touches (engine::Input; the mouse is finger 0) into pointer events on the
// canvas: down, up, click, enter, exit, begin drag (once the pointer moved more than dragThreshold
// pixels from where it went down), drag and end drag. The platform calls Process at the start of
// every frame, after polling; headless tests feed Input and call Process themselves.
#include <map>

#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem {
 public:
  static inline float dragThreshold = 10.0f;  // pixels
  static inline bool enabled = true;

  static void Process();
  // The topmost raycast-taking object under a screen point, or null.
  static GameObject* RaycastTop(glm::vec2 screenPoint);
  // True while any pointer is over (or pressing) a raycast-taking graphic: gameplay uses it to
  // ignore touches that the interface took.
  static bool IsPointerOverGameObject(int pointerId = -1);
  // Forgets all pointers (scene changes, tests).
  static void Reset();
  static const std::map<int, PointerEventData>& pointers();
};

}  // namespace engine
