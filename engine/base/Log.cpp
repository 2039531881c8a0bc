/*
 * Sends messages to stderr and an optional file through one spdlog logger, and to registered
 * listeners. Write is where the level filter, the sinks and the listeners meet, and they share one
 * LogState that lives for the whole process. LogCapture is a listener that stores messages for as
 * long as it lives, so code can check what was logged.
 */
#include "engine/base/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> fileSink;
  LogLevel level = LogLevel::Info;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  // Recursive because AddFile calls CloseFile while holding it, and a listener called from Write
  // may log or remove itself.
  std::recursive_mutex mutex;  // the game is single-threaded; tools may log from workers

  LogState() {
    auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger = std::make_shared<spdlog::logger>("dreadlane", err);
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // Lets everything through here, since Write does the filtering against `level`.
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::warn);
  }
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging works during static teardown
  return *state;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    default:
      return spdlog::level::off;
  }
}

}  // namespace

bool ParseLogLevel(std::string_view text, LogLevel& out) {
  std::string t(text);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  if (t == "debug" || t == "trace")
    out = LogLevel::Debug;
  else if (t == "info")
    out = LogLevel::Info;
  else if (t == "warning" || t == "warn")
    out = LogLevel::Warning;
  else if (t == "error")
    out = LogLevel::Error;
  else if (t == "off" || t == "none")
    out = LogLevel::Off;
  else
    return false;
  return true;
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    default:
      return "off";
  }
}

namespace Log {

void SetLevel(LogLevel level) { State().level = level; }
LogLevel Level() { return State().level; }

// Replaces an earlier log file, which is closed even if the new one then fails to open. An
// existing file is appended to (false: no truncation).
bool AddFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  try {
    CloseFile();
    s.fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    s.fileSink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    s.logger->sinks().push_back(s.fileSink);
    return true;
  } catch (const std::exception& e) {
    s.fileSink.reset();
    Error(std::string("Cannot open the log file ") + path + ": " + e.what());
    return false;
  }
}

void CloseFile() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.fileSink) return;
  s.logger->flush();
  auto& sinks = s.logger->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), s.fileSink), sinks.end());
  s.fileSink.reset();
}

void Write(LogLevel level, std::string_view message) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The message goes in as an argument, so braces in it are not read as a format string.
  if (level >= s.level && s.level != LogLevel::Off) s.logger->log(ToSpd(level), "{}", message);
  // Listeners get messages of whatever level: with the level at Warning, an Info message skips the
  // sinks but still reaches them.
  if (!s.listeners.empty()) {
    auto copy = s.listeners;  // a listener may remove itself
    for (auto& [id, l] : copy) l(level, message);
  }
}

void Flush() { State().logger->flush(); }

int AddListener(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids start at 1 and count up without reuse, so a stale id does not remove a newer listener.
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void RemoveListener(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

}  // namespace Log

LogCapture::LogCapture() {
  // The listener holds `this`, so the destructor must remove it before the entries go away.
  _id = Log::AddListener([this](LogLevel l, std::string_view m) { _entries.push_back({l, std::string(m)}); });
}
LogCapture::~LogCapture() { Log::RemoveListener(_id); }

// Matches entries at `level` or above, whereas Count takes that exact level only.
bool LogCapture::Contains(std::string_view part, LogLevel level) const {
  for (auto& e : _entries)
    if (e.level >= level && e.text.find(part) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& e : _entries) n += e.level == level;
  return n;
}

}  // namespace engine
