#pragma once
// The engine's log: levels, a standard-error sink, an optional file sink and listeners.
// Cheap to include: the formatting library stays inside Log.cpp.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Parses "debug", "info", "warning"/"warn", "error", "off" (case ignored). False when unknown.
bool ParseLogLevel(std::string_view text, LogLevel& out);
const char* LogLevelName(LogLevel level);

namespace Log {
// Sets the lowest level written to the sinks; listeners see every message.
void SetLevel(LogLevel level);
LogLevel Level();
// Adds a file sink (appending). Returns false (and logs) when the file cannot be opened.
bool AddFile(const std::string& path);
// Removes the file sink and flushes.
void CloseFile();
void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }
void Flush();

using Listener = std::function<void(LogLevel, std::string_view)>;
// Listeners are called for every message, whatever the level. Returns an id for RemoveListener.
int AddListener(Listener listener);
void RemoveListener(int id);
}  // namespace Log

// Records every message written while it lives; for tests that check what was logged.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Entry {
    LogLevel level;
    std::string text;
  };
  const std::vector<Entry>& Entries() const { return _entries; }
  // True when some message of at least `level` contains `part`.
  bool Contains(std::string_view part, LogLevel level = LogLevel::Debug) const;
  int Count(LogLevel level) const;
  void Clear() { _entries.clear(); }

 private:
  int _id;
  std::vector<Entry> _entries;
};

}  // namespace engine
