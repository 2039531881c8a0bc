#pragma once
// The development log console's data: numbered messages split into lines, at most 1000 lines kept.
// The console itself (drawn with the interface canvas, off unless the developer overlay is on) is
// a scene object named "ScreenDebug" that survives scene loads; it is created on the first Log.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace core {

class ScreenDebug {
 public:
  static constexpr std::size_t kMaxLines = 1000;

  // Writes "ScreenDebug: " + message to the log; adds "N:" + first line + "\n" and the later lines
  // (each with "\n") to the console; drops the oldest lines past 1000; creates the console.
  static void Log(const std::string& message);
  // Logs each item as "i" + index + "." + item.
  static void LogEnumerable(const std::vector<std::string>& items);
  // Empties the list (the console's "clr" also removes the console).
  static void Clear();
  // Computes display settings and creates the console if the factory is installed.
  static void Init();

  static const std::deque<std::string>& Lines() { return m_logList; }
  static int Counter() { return m_counter; }
  // Bumped whenever the list changes, so the drawing can skip unchanged frames.
  static unsigned Revision() { return _revision; }

  // Installed by the console's drawing module: creates the console object when it does not exist.
  static inline std::function<void()> EnsureConsole;

 private:
  static inline std::deque<std::string> m_logList;
  static inline int m_counter = 0;
  static inline unsigned _revision = 0;
};

}  // namespace core
