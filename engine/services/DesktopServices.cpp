/*
 * Desktop versions of small platform services: the system language from the locale variables,
 * opening web addresses, a key-value store on disk and an event log. The store keeps one file per
 * key, and its file names come from a reversible encoding that lets Keys list the original keys
 * again. Failures are logged and reported through return values where the method has one. Files
 * are opened per call, so no handle stays open between calls.
 */
#include "engine/services/DesktopServices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/meta/Calendar.h"
#include "engine/settings/Settings.h"

// Handed to posix_spawnp so the started program inherits this process's environment.
extern char** environ;

namespace engine {
namespace {

constexpr const char* kValueSuffix = ".value";

// The cast matters: a negative char passed to isalnum is undefined behaviour.
bool PlainKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Escapes other bytes as % and two hex digits: "a/b" becomes "a%2Fb". Since '%' itself is escaped,
// different keys cannot share an encoding, and escaped slashes and dots keep a key from reaching
// outside the folder.
std::string EncodeKey(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (PlainKeyChar(c)) {
      out += c;
    } else {
      // Room for '%', two digits and the terminating null.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    }
  }
  return out;
}

// Reverses EncodeKey: in "a%2Fb" the digits give 2 * 16 + 15 = 47, the slash. A cut-off or non-hex
// escape yields nullopt, so Keys can pass over files that don't follow the encoding.
std::optional<std::string> DecodeKey(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '%') {
      out += name[i];
      continue;
    }
    if (i + 2 >= name.size()) return std::nullopt;
    unsigned v = 0;
    for (int k = 1; k <= 2; ++k) {
      char h = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i + k])));
      if (h >= '0' && h <= '9')
        v = v * 16 + static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f')
        v = v * 16 + static_cast<unsigned>(h - 'a' + 10);
      else
        return std::nullopt;
    }
    out += static_cast<char>(v);
    // Skips the two digits; the loop's own increment then moves past the last one.
    i += 2;
  }
  return out;
}

}  // namespace

// DesktopSystemLanguage

SystemLanguage DesktopSystemLanguage::FromLocale(std::string_view loc) {
  if (loc.empty() || loc == "C" || loc == "POSIX" || loc.starts_with("C.")) return SystemLanguage::English;
  // Takes the letters up to the first other character, so "ru_RU.UTF-8" gives "ru". Languages
  // outside the list below become Unknown, not English.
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

SystemLanguage DesktopSystemLanguage::Language() {
  // Listed from highest to lowest precedence. The first non-empty variable decides, even if its
  // language turns out to be Unknown.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return FromLocale(v);
  }
  return SystemLanguage::English;
}

// XdgUrlOpener

bool XdgUrlOpener::Open(const std::string& url) {
  // Started directly (no shell): the address is one argument and cannot become a command.
  pid_t pid = 0;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  // Searches PATH for the program and returns an error number directly instead of setting errno.
  // Success means only that the process started, not that the address was opened.
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    Log::Error("OpenURL: could not start xdg-open");
    return false;
  }
  // Reap it in the background so no defunct process is left; xdg-open returns quickly.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

bool LogUrlOpener::Open(const std::string& url) {
  Log::Info("OpenURL (not opened in this run): " + url);
  // Reports success so callers carry on as if the address had been opened.
  return true;
}

// FolderCloudStore

FolderCloudStore::FolderCloudStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path FolderCloudStore::DefaultFolder() {
  std::string configured = Settings::Get("cloud_folder");
  return configured.empty() ? Paths::DataDir() / "cloud" : std::filesystem::path(configured);
}

std::filesystem::path FolderCloudStore::FileOf(const std::string& key) const {
  return _folder / (EncodeKey(key) + kValueSuffix);
}

// A key without a file gives nullopt, while a stored empty value gives an empty string.
std::optional<std::string> FolderCloudStore::Get(const std::string& key) {
  std::ifstream in(FileOf(key), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    Log::Error("Cloud store: could not read the value of '" + key + "' in " + _folder.string());
    return std::nullopt;
  }
  return text.str();
}

// Writes a temporary file beside the target and renames it over the old one, so a failed write
// leaves the previous value in place. Being in the same folder keeps the rename within one file
// system.
bool FolderCloudStore::Set(const std::string& key, const std::string& value) {
  std::error_code ec;
  std::filesystem::create_directories(_folder, ec);
  if (ec) {
    Log::Error("Cloud store: could not create " + _folder.string() + ": " + ec.message());
    return false;
  }
  const auto file = FileOf(key);
  auto temp = file;
  // The added ending also hides a leftover temporary file from Keys, which looks for names ending
  // in the value suffix.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << value;
    // Flushing before the check brings out errors of buffered writes; the block then closes the
    // file before the rename.
    out.flush();
    if (!out) {
      Log::Error("Cloud store: could not write " + temp.string());
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // Logged before the clean-up below, which overwrites the error code.
    Log::Error("Cloud store: could not replace " + file.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// False covers both a key that wasn't stored and a failed removal; only the failure is logged.
bool FolderCloudStore::Remove(const std::string& key) {
  std::error_code ec;
  bool removed = std::filesystem::remove(FileOf(key), ec);
  if (ec) Log::Error("Cloud store: could not remove the value of '" + key + "': " + ec.message());
  return removed;
}

std::vector<std::string> FolderCloudStore::Keys() {
  std::vector<std::string> keys;
  std::error_code ec;
  if (!std::filesystem::is_directory(_folder, ec)) return keys;
  // The error_code forms avoid exceptions; an error midway ends the loop and the keys found so far
  // are returned.
  for (auto it = std::filesystem::directory_iterator(_folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!name.ends_with(kValueSuffix)) continue;
    if (auto key =
            DecodeKey(std::string_view(name).substr(0, name.size() - std::string_view(kValueSuffix).size())))
      keys.push_back(*key);
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(keys.begin(), keys.end());
  return keys;
}

// JsonLinesAnalytics

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : _file(std::move(file)) {}

std::filesystem::path JsonLinesAnalytics::DefaultFile() { return Paths::DataDir() / "analytics.jsonl"; }

void JsonLinesAnalytics::Event(const std::string& name, const Params& params) {
  // Starting from an empty object means an event without parameters still writes {} rather than
  // null.
  nlohmann::json line = {
      {"time", Calendar::Now().ToIso()}, {"event", name}, {"params", nlohmann::json::object()}};
  for (const auto& [k, v] : params) line["params"][k] = v;
  std::ofstream out(_file, std::ios::app | std::ios::binary);
  // Compact output escapes line breaks inside strings, so each event stays on one line. Invalid
  // UTF-8 is replaced, where the default handler would throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) Log::Error("Analytics: could not append to " + _file.string());
}

}  // namespace engine
