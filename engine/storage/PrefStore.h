#pragma once
// The key-value preference store: string entries kept in an SQLite database in the data folder.
// A write is durable once committed (write-ahead log, full sync on commit), so a crash or a killed
// process at any moment leaves every entry readable and loses nothing committed.
//
// Saves in the middle of a run are handed to the store's writer thread with Post(): the caller
// returns at once and the writer commits the batches in the order they were handed over, each all
// or nothing (batches waiting together share one commit). Flush() waits until everything handed
// over is on the device. Every other call waits for the writer first, so reads see every write
// handed over before them. The store is used from the game thread only (the writer is its own).
// Several processes may open the same file (the save tool beside the game).
#include <cstddef>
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
  // ReadWrite creates the file when missing and moves a damaged file aside; it falls back to
  // reading only when the folder or file cannot be written (IsReadOnly() tells). ReadOnly never
  // creates, moves or changes anything on disk.
  enum class Access { ReadWrite, ReadOnly };
  using Entries = std::vector<std::pair<std::string, std::string>>;

  // Opens the database at `file`. A store that cannot be opened logs the error, keeps the reason
  // (Error()) and answers every read with nothing and every write with false.
  explicit PrefStore(const std::filesystem::path& file, Access access = Access::ReadWrite);
  // Waits for the writer, then closes.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // The process-wide store, opened on first use at DataDir()/prefs.sqlite. Reopen() closes it
  // (waiting for its writer) so that the next Default() opens the file of the data folder in force
  // then (after --data-dir).
  static PrefStore& Default();
  static void Reopen();
  static constexpr const char* kFileName = "prefs.sqlite";

  bool IsOpen() const;
  // True when the store is open for reading only (asked for, or the folder is not writable).
  bool IsReadOnly() const;
  // Why the store could not be opened (the file and the system's reason), or why its last write
  // failed; empty when nothing failed.
  std::string Error() const;
  const std::filesystem::path& File() const { return _file; }

  // The entry's value; nothing when missing or unreadable (the failure is logged).
  std::optional<std::string> Get(std::string_view key);
  // Empty text for a missing entry.
  std::string GetString(std::string_view key, std::string_view fallback = {});
  bool HasKey(std::string_view key);
  // Writes one entry now; true when it is on the device.
  bool Set(std::string_view key, std::string_view value);
  bool Delete(std::string_view key);
  // All or nothing, now: every entry is written, or (on any failure) none. True when committed.
  bool SetAll(const Entries& entries);
  // Hands the entries to the writer thread, to be committed all or nothing after everything handed
  // over before them; returns at once (waiting only when the writer is far behind). False when the
  // store cannot take writes. A commit that fails later is logged and counted (RefusedWrites()).
  bool Post(Entries entries);
  // Every entry name, sorted.
  std::vector<std::string> Keys();
  // Waits until every batch handed over is committed. True while the store is open and no handed
  // over batch failed since the last Flush.
  bool Flush();
  // Batches handed over with Post() that could not be committed, since the store was opened.
  std::size_t RefusedWrites() const;

  // Moves `file` aside to "<file><infix><n>", n the smallest from 1 that names no existing file, and
  // never over an existing file (two copies made in one second both stay). The new name, or
  // nothing when it cannot be moved (the reason in `error`).
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                        std::string_view infix, std::string& error);

 private:
  struct Impl;
  std::filesystem::path _file;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
