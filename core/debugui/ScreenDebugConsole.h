#pragma once
// The development log console drawn with the interface canvas: a box in the lower middle of the
// screen (half its width, 0.3 of its height) showing four lines of ScreenDebug's list in red at
// 0.03888889 x the screen height, a scroll bar, and a row of five buttons 0.08 of the screen height
// high: "up" and "down" scroll by one line per frame while held, "scrl"/"stop" switches following
// the newest lines on and off, "end" jumps to the newest lines and follows them, "clr" clears the
// list and removes the console. Hidden unless the developer overlay is on.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Scrollbar;
class Text;
}  // namespace engine

namespace core {

class ScreenDebugConsole : public engine::Component {
 public:
  static constexpr int kVisibleLines = 4;
  static constexpr float kFontSize = 0.03888889f;  // of the screen height
  static constexpr float kButtonHeight = 0.08f;    // of the screen height

  std::string TypeName() const override { return "ScreenDebugConsole"; }

  // Installs ScreenDebug's console factory, so the first ScreenDebug::Log creates the console.
  static void Register();
  // The developer overlay: the console shows only while it is on. Off at start.
  static void SetOverlayOn(bool on);
  static bool OverlayOn();
  // The console object named "ScreenDebug", creating it (in the persistent scene) when missing.
  static ScreenDebugConsole* Ensure();

  // First list line shown, and whether the newest lines are followed.
  int firstLine() const { return _first; }
  bool following() const { return _follow; }
  // The four texts as shown (for tests).
  std::vector<std::string> VisibleLines() const;

  void ScrollBy(int lines);
  void ToggleFollow();
  void JumpToEnd();
  void ClearAndClose();

  void Awake() override;
  void Update() override;

 private:
  void Build();
  void Refresh();
  engine::Handle<engine::GameObject> _canvas;
  std::vector<engine::Handle<engine::Text>> _lines;
  engine::Handle<engine::Scrollbar> _bar;
  engine::Handle<engine::Button> _up, _down, _follow_button;
  std::vector<engine::Handle<engine::Button>> _buttons;
  int _first = 0;
  bool _follow = true;
  unsigned _shownRevision = ~0u;
  int _shownFirst = -1;
  int _shownHeight = -1;
};

}  // namespace core
