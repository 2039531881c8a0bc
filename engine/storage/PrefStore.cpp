#include "engine/storage/PrefStore.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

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

}  // namespace

struct PrefStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* statements[kStatementCount] = {};
  int lastError = SQLITE_OK;  // the extended code of the last failure while opening

  ~Impl() { Close(); }

  void Close() {
    for (auto*& s : statements) {
      sqlite3_finalize(s);
      s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  void Fail(std::string_view what) const {
    Log::Error("Preference store: " + std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "not open"));
  }

  bool Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    lastError = sqlite3_extended_errcode(db);
    Log::Error(std::string("Preference store: ") + sql + ": " + (message ? message : "failed"));
    sqlite3_free(message);
    return false;
  }

  // Opens the connection and sets the store up; false (logged) on any failure.
  bool Open(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      lastError = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
      Fail("cannot open " + file.string());
      Close();
      return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Write-ahead log with a full sync on every commit: a commit is on the device when it returns,
    // so each save survives a crash, a killed process and a power cut. (NORMAL would survive a
    // killed process only.) A commit costs one sync of the log; checkpoints happen automatically.
    const bool ok =
        Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
        Exec(
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
            "WITHOUT ROWID");
    if (!ok) {
      Close();
      return false;
    }
    for (int i = 0; i < kStatementCount; ++i) {
      if (sqlite3_prepare_v3(db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr) !=
          SQLITE_OK) {
        Fail("cannot prepare a statement");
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
};

PrefStore::PrefStore(const std::filesystem::path& file) : _file(file), _impl(std::make_unique<Impl>()) {
  if (_impl->Open(file)) return;
  // A file that is not a database (damaged, or something else) is moved aside, never deleted, and
  // a new store is started so the game can go on saving. Any other failure (busy, no permission)
  // leaves the file alone.
  const int primary = _impl->lastError & 0xFF;
  if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT) return;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  auto aside = file;
  aside += ".damaged-" + std::to_string(stamp);
  std::filesystem::rename(file, aside, ec);
  if (ec) return;
  Log::Error("Preference store: " + file.string() + " was unreadable and was moved to " + aside.string());
  for (const char* extra : {"-wal", "-shm"}) {
    auto side = file;
    side += extra;
    auto sideAside = aside;
    sideAside += extra;
    std::filesystem::rename(side, sideAside, ec);
  }
  _impl->Open(file);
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

std::optional<std::string> PrefStore::Get(std::string_view key) {
  if (!IsOpen()) return std::nullopt;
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
  sqlite3_stmt* s = _impl->Use(kHas, key, {}, 1);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) _impl->Fail("cannot look an entry up");
  sqlite3_reset(s);
  return rc == SQLITE_ROW;
}

bool PrefStore::Set(std::string_view key, std::string_view value) {
  if (!IsOpen()) return false;
  return _impl->StepDone(_impl->Use(kSet, key, value, 2), "cannot write an entry");
}

bool PrefStore::Delete(std::string_view key) {
  if (!IsOpen()) return false;
  return _impl->StepDone(_impl->Use(kDelete, key, {}, 1), "cannot delete an entry");
}

bool PrefStore::SetAll(const std::vector<std::pair<std::string, std::string>>& entries) {
  if (!IsOpen()) return false;
  if (!_impl->StepDone(_impl->Use(kBegin), "cannot begin a transaction")) return false;
  for (const auto& [key, value] : entries) {
    if (!_impl->StepDone(_impl->Use(kSet, key, value, 2), "cannot write an entry")) {
      _impl->StepDone(_impl->Use(kRollback), "cannot roll back");
      return false;
    }
  }
  if (_impl->StepDone(_impl->Use(kCommit), "cannot commit")) return true;
  _impl->StepDone(_impl->Use(kRollback), "cannot roll back");
  return false;
}

std::vector<std::string> PrefStore::Keys() {
  std::vector<std::string> keys;
  if (!IsOpen()) return keys;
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

bool PrefStore::Flush() { return IsOpen(); }

}  // namespace engine
