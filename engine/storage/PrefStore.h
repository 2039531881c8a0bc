#pragma once
// The key-value preference store: string entries kept in an SQLite database in the data folder.
// Every write is durable when it returns (write-ahead log, full sync on commit), so a crash or a
// killed process at any moment loses nothing that was written and leaves every entry readable.
// Main thread only; several processes may open the same file (the save tool beside the game).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PrefStore {
 public:
  // Opens (creating when missing) the database at `file`. A store that cannot be opened logs the
  // error and answers every read with nothing and every write with false.
  explicit PrefStore(const std::filesystem::path& file);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // The process-wide store, opened on first use at DataDir()/prefs.sqlite. Reopen() closes it so
  // that the next Default() opens the file of the data folder in force then (after --data-dir).
  static PrefStore& Default();
  static void Reopen();
  static constexpr const char* kFileName = "prefs.sqlite";

  bool IsOpen() const;
  const std::filesystem::path& File() const { return _file; }

  // The entry's value; nothing when missing or unreadable (the failure is logged).
  std::optional<std::string> Get(std::string_view key);
  // Empty text for a missing entry.
  std::string GetString(std::string_view key, std::string_view fallback = {});
  bool HasKey(std::string_view key);
  // Writes one entry; true when it is on the device.
  bool Set(std::string_view key, std::string_view value);
  bool Delete(std::string_view key);
  // All or nothing: every entry is written, or (on any failure) none. True when committed.
  bool SetAll(const std::vector<std::pair<std::string, std::string>>& entries);
  // Every entry name, sorted.
  std::vector<std::string> Keys();
  // Every write is already on the device when it returns, so there is nothing left to flush; kept
  // because callers flush at quit and after a cloud restore. True while the store is open.
  bool Flush();

 private:
  struct Impl;
  std::filesystem::path _file;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
