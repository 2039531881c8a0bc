/*
 * Keeps a bounded list of text lines, dropping the oldest beyond kMaxLines, and raises a revision
 * number with each change to it.
 */
#include "core/timing/ScreenDebug.h"

#include "engine/base/Log.h"

namespace core {

void ScreenDebug::Log(const std::string& message) {
  engine::Log::Info("ScreenDebug: " + message);
  ++m_counter;
  size_t start = 0;
  bool first = true;
  for (;;) {
    size_t nl = message.find('\n', start);
    std::string line = message.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Only a message's first line is numbered: "a\nb" as third message adds "3:a" and "b".
    m_logList.push_back(first ? std::to_string(m_counter) + ":" + line + "\n" : line + "\n");
    first = false;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  while (m_logList.size() > kMaxLines) m_logList.pop_front();
  ++_revision;
  if (EnsureConsole) EnsureConsole();
}

void ScreenDebug::LogEnumerable(const std::vector<std::string>& items) {
  for (size_t i = 0; i < items.size(); ++i) Log("i" + std::to_string(i) + "." + items[i]);
}

void ScreenDebug::Clear() {
  // The message counter is left alone, so numbering continues after a clear.
  m_logList.clear();
  ++_revision;
}

void ScreenDebug::Init() {
  if (EnsureConsole) EnsureConsole();
}

}  // namespace core
