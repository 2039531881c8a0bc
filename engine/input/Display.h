#pragma once
// Application-level display and system services: target frame rate, the system language and
// opening an address in the system browser.
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage { English, Russian, Spanish, Unknown };

class Display {
 public:
  // Frames per second the windowed loop aims at when vsync is off; -1 means "as fast as possible".
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Whether the swap waits for the display (set by the platform).
  static bool vsync();
  static void SetVsync(bool on);

  // From LC_ALL, then LC_MESSAGES, then LANG ("ru_RU.UTF-8" -> Russian, "es" -> Spanish, "C" or
  // unset -> English, anything else -> Unknown).
  static SystemLanguage GetSystemLanguage();
  // The same rule on one locale text.
  static SystemLanguage LanguageFromLocale(std::string_view locale);

  // Opens an http or https address in the system browser (xdg-open, started directly with the
  // address as its only argument, no shell). Other schemes, empty addresses and addresses with
  // control characters are refused with an error in the log. Returns whether it was started.
  static bool OpenURL(const std::string& url);
  // True when OpenURL would accept the address.
  static bool IsOpenableUrl(std::string_view url);
  // Tests replace the launcher to see what would be opened; null restores xdg-open.
  static inline bool (*urlLauncher)(const std::string& url) = nullptr;
};

}  // namespace engine
