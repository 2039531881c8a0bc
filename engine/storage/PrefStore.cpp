#include "engine/storage/PrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace engine {
namespace {

// Statements used by the store; prepared once per connection. Values only ever travel as bound
// parameters.
enum Statement { kGet, kSet, kDelete, kHas, kKeys, kBegin, kCommit, kRollback, kStatementCount };
constexpr const char* kSql[kStatementCount] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "SELECT key FROM prefs ORDER BY key",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// Busy time allowed when another process (the save tool) holds the write lock.
constexpr int kBusyTimeoutMs = 5000;
// Batches the writer may be behind before Post waits for it: the writer takes every waiting batch
// into its next commit, so it is one commit behind at most and a kill loses only what came in
// during that commit; this bound only holds back a caller saving flat out on a stalled device.
constexpr std::size_t kMaxPending = 512;

// A path as an SQLite URI (the characters that end or escape a path are percent-encoded).
std::string FileUri(const std::filesystem::path& file, const char* query) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += hex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + query;
}

bool Writable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

}  // namespace

struct PrefStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* statements[kStatementCount] = {};
  int lastError = SQLITE_OK;  // the extended code of the last failure while opening
  bool readOnly = false;
  std::string error;  // why the store is not open

  // The writer: batches handed over, committed in order by one thread started on the first Post.
  std::mutex dbMutex;  // the connection: the writer's commits, the game thread's calls
  std::mutex queueMutex;
  std::condition_variable wake, idle;
  std::deque<Entries> queue;
  bool writing = false, stopping = false, failedSinceFlush = false;
  std::size_t refused = 0;
  std::thread writer;

  ~Impl() {
    StopWriter();
    Close();
  }

  void Close() {
    for (auto*& s : statements) {
      sqlite3_finalize(s);
      s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // The connection's message and, when the system gave one, its reason.
  std::string Reason() const {
    if (!db) return "not open";
    std::string reason = sqlite3_errmsg(db);
    if (const int sys = sqlite3_system_errno(db); sys != 0)
      reason += " (" + std::string(std::strerror(sys)) + ")";
    return reason;
  }

  // Logs a failure of the open connection and keeps it as the store's last error.
  void Fail(std::string_view what) {
    error = std::string(what) + ": " + Reason();
    Log::Error("Preference store: " + error);
  }

  bool Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    lastError = sqlite3_extended_errcode(db);
    error = std::string(message ? message : "failed");
    Log::Error(std::string("Preference store: ") + sql + ": " + error);
    sqlite3_free(message);
    return false;
  }

  // Opens the connection and sets the store up; false (logged, reason kept) on any failure.
  bool Open(const std::filesystem::path& file, bool forReading) {
    readOnly = forReading;
    error.clear();
    int rc;
    if (forReading) {
      // Nothing may be created beside the file: without a write-ahead log (no writer has it open,
      // nothing is left to replay) the file is read as it stands; with one, through it.
      const bool hasLog = std::filesystem::exists(std::filesystem::path(file.string() + "-wal"));
      rc = sqlite3_open_v2(FileUri(file, hasLog ? "?mode=ro" : "?mode=ro&immutable=1").c_str(), &db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
      rc = sqlite3_open_v2(file.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) {
      lastError = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
      error = "cannot open " + file.string() + ": " + Reason();
      Log::Error("Preference store: " + error);
      Close();
      return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Write-ahead log with a full sync on every commit: a commit is on the device when it returns,
    // so each save survives a crash, a killed process and a power cut. (NORMAL would survive a
    // killed process only.) A commit costs one sync of the log; checkpoints happen automatically.
    const bool ok = forReading ? Exec("SELECT count(*) FROM sqlite_master")
                               : Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
                                     Exec(
                                         "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                         "value TEXT NOT NULL) WITHOUT ROWID");
    if (!ok) {
      error = file.string() + " cannot be read: " + error;
      Close();
      return false;
    }
    for (int i = 0; i < kStatementCount; ++i) {
      if (forReading && (i == kSet || i == kDelete)) continue;
      if (sqlite3_prepare_v3(db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr) !=
          SQLITE_OK) {
        Fail("cannot prepare a statement");
        error = file.string() + " holds no saves: " + Reason();
        Close();
        return false;
      }
    }
    return true;
  }

  // Resets and binds a statement for use; the caller steps it.
  sqlite3_stmt* Use(Statement which, std::string_view key = {}, std::string_view value = {}, int params = 0) {
    sqlite3_stmt* s = statements[which];
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (params >= 1) sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (params >= 2) sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return s;
  }

  bool StepDone(sqlite3_stmt* s, std::string_view what) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc == SQLITE_DONE) return true;
    Fail(what);
    return false;
  }

  // One transaction over every entry of `batches`, in order; rolled back on any failure.
  bool Commit(const std::deque<Entries>& batches) {
    if (!StepDone(Use(kBegin), "cannot begin a transaction")) return false;
    for (const auto& entries : batches) {
      for (const auto& [key, value] : entries) {
        if (!StepDone(Use(kSet, key, value, 2), "cannot write an entry")) {
          StepDone(Use(kRollback), "cannot roll back");
          return false;
        }
      }
    }
    if (StepDone(Use(kCommit), "cannot commit")) return true;
    StepDone(Use(kRollback), "cannot roll back");
    return false;
  }

  void WriterLoop() {
    std::unique_lock lock(queueMutex);
    for (;;) {
      wake.wait(lock, [&] { return stopping || !queue.empty(); });
      if (queue.empty()) return;  // stopping with nothing left
      std::deque<Entries> work;
      work.swap(queue);
      writing = true;
      idle.notify_all();  // a Post waiting for room may go on
      lock.unlock();
      std::size_t failed = 0;
      {
        std::lock_guard db(dbMutex);
        // Everything that waited shares one commit; when it fails, each batch is tried on its own
        // so that one bad batch does not take the others with it.
        if (!Commit(work)) {
          for (auto& entries : work) {
            std::deque<Entries> one;
            one.push_back(std::move(entries));
            if (!Commit(one)) ++failed;
          }
        }
      }
      lock.lock();
      writing = false;
      if (failed) {
        refused += failed;
        failedSinceFlush = true;
        Log::Error("Preference store: " + std::to_string(failed) + " handed-over save(s) not written");
      }
      idle.notify_all();
    }
  }

  // Waits until the writer has nothing left; the caller then has the connection to itself.
  void WaitForWriter() {
    if (!writer.joinable()) return;
    std::unique_lock lock(queueMutex);
    idle.wait(lock, [&] { return queue.empty() && !writing; });
  }

  void StopWriter() {
    if (!writer.joinable()) return;
    {
      std::lock_guard lock(queueMutex);
      stopping = true;
    }
    wake.notify_all();
    writer.join();
  }
};

std::optional<std::filesystem::path> PrefStore::MoveAside(const std::filesystem::path& file,
                                                          std::string_view infix, std::string& error) {
  // link() never replaces an existing name, so the first free name is claimed atomically.
  for (int n = 1; n < 10000; ++n) {
    auto aside = file;
    aside += std::string(infix) + std::to_string(n);
    if (::link(file.c_str(), aside.c_str()) == 0) {
      if (::unlink(file.c_str()) != 0) {
        error = "cannot remove " + file.string() + ": " + std::strerror(errno);
        ::unlink(aside.c_str());
        return std::nullopt;
      }
      return aside;
    }
    if (errno != EEXIST) {
      error = "cannot move " + file.string() + " to " + aside.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  error = "cannot find a free name beside " + file.string();
  return std::nullopt;
}

PrefStore::PrefStore(const std::filesystem::path& file, Access access)
    : _file(file), _impl(std::make_unique<Impl>()) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  const bool empty =
      exists && std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0;
  bool forReading = access == Access::ReadOnly;
  if (forReading && !exists) {
    _impl->readOnly = true;
    _impl->error = "there is no store at " + file.string();
    return;
  }
  // A folder or file that cannot be written is read as it stands: the saves load and nothing is kept.
  if (!forReading && exists && !empty && (!Writable(file) || !Writable(file.parent_path()))) {
    Log::Warning("The saves in " + file.parent_path().string() +
                 " cannot be written (read-only); the game runs on them but keeps no progress");
    forReading = true;
  }
  _impl->readOnly = forReading;
  // A file of no bytes is a store that lost its contents, not a new one: report it as damaged.
  if (empty) {
    _impl->lastError = SQLITE_NOTADB;
    _impl->error = file.string() + " cannot be read: the file is empty";
    Log::Error("Preference store: " + _impl->error);
    if (forReading) return;
  } else if (_impl->Open(file, forReading)) {
    return;
  }
  // A file that is not a database (damaged, or something else) is moved aside, never deleted, and
  // a new store is started so the game can go on saving. Any other failure (busy, no permission)
  // and every failure of a reading store leave the file alone.
  const int primary = _impl->lastError & 0xFF;
  if (forReading || (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT)) return;
  if (!std::filesystem::exists(file, ec)) return;
  std::string error;
  const auto aside = MoveAside(file, ".damaged-", error);
  if (!aside) {
    Log::Error("Preference store: " + error);
    return;
  }
  Log::Error("Preference store: " + file.string() + " was unreadable and was moved to " + aside->string());
  for (const char* extra : {"-wal", "-shm"}) {
    const std::filesystem::path side = file.string() + extra;
    const std::filesystem::path sideAside = aside->string() + extra;
    if (std::filesystem::exists(side, ec) && ::link(side.c_str(), sideAside.c_str()) == 0)
      ::unlink(side.c_str());
  }
  _impl->Open(file, false);
}

PrefStore::~PrefStore() = default;

namespace {
std::unique_ptr<PrefStore>& DefaultSlot() {
  static std::unique_ptr<PrefStore> store;
  return store;
}
}  // namespace

PrefStore& PrefStore::Default() {
  auto& store = DefaultSlot();
  if (!store) store = std::make_unique<PrefStore>(Paths::DataDir() / kFileName);
  return *store;
}

void PrefStore::Reopen() { DefaultSlot().reset(); }

bool PrefStore::IsOpen() const { return _impl->db != nullptr; }

bool PrefStore::IsReadOnly() const { return _impl->readOnly; }

std::string PrefStore::Error() const {
  std::lock_guard db(_impl->dbMutex);
  return _impl->error;
}

std::optional<std::string> PrefStore::Get(std::string_view key) {
  if (!IsOpen()) return std::nullopt;
  _impl->WaitForWriter();
  std::lock_guard db(_impl->dbMutex);
  sqlite3_stmt* s = _impl->Use(kGet, key, {}, 1);
  const int rc = sqlite3_step(s);
  std::optional<std::string> result;
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    result.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  } else if (rc != SQLITE_DONE) {
    _impl->Fail("cannot read an entry");
  }
  sqlite3_reset(s);
  return result;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) {
  auto value = Get(key);
  return value ? std::move(*value) : std::string(fallback);
}

bool PrefStore::HasKey(std::string_view key) {
  if (!IsOpen()) return false;
  _impl->WaitForWriter();
  std::lock_guard db(_impl->dbMutex);
  sqlite3_stmt* s = _impl->Use(kHas, key, {}, 1);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) _impl->Fail("cannot look an entry up");
  sqlite3_reset(s);
  return rc == SQLITE_ROW;
}

bool PrefStore::Set(std::string_view key, std::string_view value) {
  return SetAll({{std::string(key), std::string(value)}});
}

bool PrefStore::Delete(std::string_view key) {
  if (!IsOpen() || IsReadOnly()) return false;
  _impl->WaitForWriter();
  std::lock_guard db(_impl->dbMutex);
  return _impl->StepDone(_impl->Use(kDelete, key, {}, 1), "cannot delete an entry");
}

bool PrefStore::SetAll(const Entries& entries) {
  if (!IsOpen() || IsReadOnly()) return false;
  _impl->WaitForWriter();
  std::lock_guard db(_impl->dbMutex);
  std::deque<Entries> one;
  one.push_back(entries);
  return _impl->Commit(one);
}

bool PrefStore::Post(Entries entries) {
  if (!IsOpen() || IsReadOnly()) return false;
  auto& impl = *_impl;
  std::unique_lock lock(impl.queueMutex);
  if (!impl.writer.joinable()) impl.writer = std::thread([&impl] { impl.WriterLoop(); });
  impl.idle.wait(lock, [&] { return impl.queue.size() < kMaxPending; });
  impl.queue.push_back(std::move(entries));
  lock.unlock();
  impl.wake.notify_one();
  return true;
}

std::vector<std::string> PrefStore::Keys() {
  std::vector<std::string> keys;
  if (!IsOpen()) return keys;
  _impl->WaitForWriter();
  std::lock_guard db(_impl->dbMutex);
  sqlite3_stmt* s = _impl->Use(kKeys);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  }
  if (rc != SQLITE_DONE) _impl->Fail("cannot list the entries");
  sqlite3_reset(s);
  return keys;
}

bool PrefStore::Flush() {
  if (!IsOpen()) return false;
  _impl->WaitForWriter();
  std::lock_guard lock(_impl->queueMutex);
  const bool ok = !_impl->failedSinceFlush;
  _impl->failedSinceFlush = false;
  return ok;
}

std::size_t PrefStore::RefusedWrites() const {
  std::lock_guard lock(_impl->queueMutex);
  return _impl->refused;
}

}  // namespace engine
