#pragma once
// The desktop stand-ins of the platform services.
#include <filesystem>

#include "engine/services/PlatformServices.h"

namespace engine {

// From LC_ALL, then LC_MESSAGES, then LANG ("ru_RU.UTF-8" -> Russian, "es" -> Spanish, "C" or
// unset -> English, anything else -> Unknown).
class DesktopSystemLanguage final : public ISystemLanguage {
 public:
  SystemLanguage Language() override;
  // The same rule on one locale text.
  static SystemLanguage FromLocale(std::string_view locale);
};

// Starts xdg-open directly (no shell) with the address as its only argument.
class XdgUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Writes the address to the log instead of opening it (headless runs: a bot opens no browser).
class LogUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// One file per key in a folder (which a sync client may share between machines): the setting
// "cloud_folder", by default "cloud" in the data folder. File names are the keys with every
// character other than letters, digits, '-' and '_' written as %XX, so no key names a path.
// Each write goes to a temporary file first and then replaces the old one.
class FolderCloudStore final : public ICloudKeyValueStore {
 public:
  explicit FolderCloudStore(std::filesystem::path folder);
  // The folder the settings name.
  static std::filesystem::path DefaultFolder();
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Remove(const std::string& key) override;
  std::vector<std::string> Keys() override;
  const std::filesystem::path& folder() const { return _folder; }

 private:
  std::filesystem::path FileOf(const std::string& key) const;
  std::filesystem::path _folder;
};

// One JSON object per line in analytics.jsonl of the data folder:
// {"time": "<calendar's now, ISO 8601>", "event": name, "params": {...}}.
class JsonLinesAnalytics final : public IAnalytics {
 public:
  explicit JsonLinesAnalytics(std::filesystem::path file);
  static std::filesystem::path DefaultFile();
  void Event(const std::string& name, const Params& params) override;

 private:
  std::filesystem::path _file;
};

}  // namespace engine
