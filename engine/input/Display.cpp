#include "engine/input/Display.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {
int g_targetFps = 60;
bool g_vsync = false;

bool LaunchBrowser(const std::string& url) {
  // Started directly (no shell): the address is one argument and cannot become a command.
  pid_t pid = 0;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    Log::Error("OpenURL: could not start xdg-open");
    return false;
  }
  // Reap it in the background so no zombie process is left; xdg-open returns quickly.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}
}  // namespace

int Display::targetFrameRate() { return g_targetFps; }
void Display::SetTargetFrameRate(int fps) { g_targetFps = fps <= 0 ? -1 : fps; }
bool Display::vsync() { return g_vsync; }
void Display::SetVsync(bool on) { g_vsync = on; }

SystemLanguage Display::LanguageFromLocale(std::string_view loc) {
  if (loc.empty() || loc == "C" || loc == "POSIX" || loc.starts_with("C.")) return SystemLanguage::English;
  std::string lang;
  for (char c : loc) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (lang == "en") return SystemLanguage::English;
  if (lang == "ru") return SystemLanguage::Russian;
  if (lang == "es") return SystemLanguage::Spanish;
  return SystemLanguage::Unknown;
}

SystemLanguage Display::GetSystemLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageFromLocale(v);
  }
  return SystemLanguage::English;
}

bool Display::IsOpenableUrl(std::string_view url) {
  if (!(url.starts_with("http://") || url.starts_with("https://"))) return false;
  std::size_t scheme = url.find("://") + 3;
  if (url.size() <= scheme) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ') return false;
  return true;
}

bool Display::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("OpenURL: refused address (only http and https addresses are opened)");
    return false;
  }
  if (urlLauncher) return urlLauncher(url);
  return LaunchBrowser(url);
}

}  // namespace engine
